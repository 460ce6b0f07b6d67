// The choice line under a calculator's result: Detailed Information or Return to
// Program.
#include "calculators/detail_choice.h"

#include "screen/colours.h"
#include "screen/screen_kit.h"

bool choose_details(Display& display) {
  set_text_position(display, 24, 14);
  set_text_colour(display, white);
  set_background(display, blue);
  write_text(display, "                           or");
  set_background(display, black);
  set_text_position(display, 24, 14);
  write_text(display, " <<Detailed Information>> ");
  set_text_position(display, 24, 44);
  write_text(display, " <<Return to Program>>");
  set_text_position(display, 24, 17);
  set_text_colour(display, light_red);
  write_text(display, "D");
  set_text_colour(display, white);
  flush_keyboard(display);
  int key = read_key(display) & 0xFF;
  return key == 'D' || key == 'd';
}
