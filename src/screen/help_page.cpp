// The help page routine every screen's help key uses.
#include "screen/help_page.h"

#include "screen/colours.h"
#include "screen/screen_kit.h"

namespace {
void draw_page(const HelpPage& page) {
  set_background(red);
  clear_screen();
  draw_framed_lines(2, {page.title}, blue);
  int row = 7;
  for (const HelpLine& line : page.lines) {
    set_text_colour(yellow);
    set_text_position(row, page.label_column);
    write_text(line.label);
    set_text_colour(white);
    set_text_position(row, page.description_column);
    write_text(line.description);
    ++row;
  }
  write_line(page.bottom_line, page.bottom_row, 1, blue, grey);
}
}  // namespace

void show_help(const HelpPage& page) {
  draw_page(page);
  pause_seconds(1);
  read_char();
  set_background(blue);
}
