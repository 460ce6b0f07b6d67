// The framed message of a failed file, printer or command operation.
#include "screen/problem_message.h"

#include "screen/colours.h"
#include "screen/screen_kit.h"

void show_file_problem(Display& display, const std::string& what, const std::string& reason) {
  set_background_of(display, colour_roles::body);
  clear_screen(display);
  draw_framed_lines(display, 12, {what, reason});
  show_return_banner(display);
  flush_keyboard(display);
  read_key(display);
  set_colours(display, colour_roles::body);
}
