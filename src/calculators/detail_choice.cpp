// The choice line under a calculator's result: Detailed Information or Return to
// Program.
#include "calculators/detail_choice.h"

#include "screen/colours.h"
#include "screen/screen_kit.h"

bool choose_details(Display& display) {
  write_at(display, {24, 14}, "                           or", colour_roles::body);
  write_at(display, {24, 14}, " <<Detailed Information>> ", colour_roles::key_choice);
  write_at(display, {24, 44}, " <<Return to Program>>", colour_roles::key_choice);
  write_at(display, {24, 17}, "D", colour_roles::key_letter);
  set_colours(display, colour_roles::key_choice);
  flush_keyboard(display);
  int key = read_key(display) & 0xFF;
  return key == 'D' || key == 'd';
}
