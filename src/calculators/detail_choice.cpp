// The choice line under a calculator's result: Detailed Information or Return to
// Program.
#include "calculators/detail_choice.h"

#include "screen/colours.h"
#include "screen/screen_kit.h"

namespace {}

bool choose_details() {
  set_text_position(24, 14);
  set_text_colour(white);
  set_background(blue);
  write_text("                           or");
  set_background(black);
  set_text_position(24, 14);
  write_text(" <<Detailed Information>> ");
  set_text_position(24, 44);
  write_text(" <<Return to Program>>");
  set_text_position(24, 17);
  set_text_colour(light_red);
  write_text("D");
  set_text_colour(white);
  flush_keyboard();
  int key = read_key() & 0xFF;
  return key == 'D' || key == 'd';
}
