// The print choice the report screens share.
#include "screen/report_screen.h"

#include "screen/colours.h"
#include "screen/screen_kit.h"

void show_print_choice() {
  show_return_banner();
  set_text_position(24, 67);
  set_text_colour(white);
  set_background(black);
  write_text("<<Print>>");
  set_text_position(24, 69);
  set_text_colour(light_red);
  write_text("P");
  set_text_colour(white);
  set_background(blue);
}
