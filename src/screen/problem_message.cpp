// The framed message of a failed file, printer or command operation.
#include "screen/problem_message.h"

#include "screen/colours.h"
#include "screen/screen_kit.h"

void show_file_problem(const std::string& what, const std::string& reason) {
  set_background(blue);
  clear_screen();
  draw_framed_lines(12, {what, reason});
  show_return_banner();
  flush_keyboard();
  read_key();
  set_background(blue);
  set_text_colour(white);
}
