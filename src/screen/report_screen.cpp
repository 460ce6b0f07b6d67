// The print choice the report screens share.
#include "screen/report_screen.h"

#include "screen/colours.h"
#include "screen/screen_kit.h"

// Writes the whole word white on black, then goes back over its P at column 69, past the two angle
// brackets, and leaves white on blue.
void show_print_choice(Display& display) {
  show_return_banner(display);
  set_text_position(display, 24, 67);
  set_text_colour(display, white);
  set_background(display, black);
  write_text(display, "<<Print>>");
  set_text_position(display, 24, 69);
  set_text_colour(display, light_red);
  write_text(display, "P");
  set_text_colour(display, white);
  set_background(display, blue);
}
