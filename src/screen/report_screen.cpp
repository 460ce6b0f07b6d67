// Pieces the report screens share: the print choice and the file problem message.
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
