// The print choice the report screens share.
#include "screen/report_screen.h"

#include "screen/colours.h"
#include "screen/screen_kit.h"

// The text starts at column 67 with "<<", so its P falls at 69, where it is written again in the
// key letter's colour.
void show_print_choice(Display& display) {
  show_return_banner(display);
  set_text_position(display, {24, 67});
  set_colours(display, colour_roles::key_choice);
  write_text(display, "<<Print>>");
  set_text_position(display, {24, 69});
  set_colours(display, colour_roles::key_letter);
  write_text(display, "P");
  set_colours(display, colour_roles::body);
}
