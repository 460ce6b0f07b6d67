// The framed message of a failed file, printer or command operation.
#include "screen/problem_message.h"

#include "screen/colours.h"
#include "screen/screen_kit.h"
#include "text/code_page_437.h"

void show_file_problem(Display& display, const std::string& what, const std::string& reason) {
  set_background_of(display, colour_roles::body);
  clear_screen(display);
  // Both often hold names from outside (a file, the printer's destination): shown so
  // that none of their bytes moves the cursor or ends a line.
  draw_framed_lines(display, 12, {shown_name(what), shown_name(reason)});
  show_return_banner(display);
  flush_keyboard(display);
  read_key(display);
  set_colours(display, colour_roles::body);
}
