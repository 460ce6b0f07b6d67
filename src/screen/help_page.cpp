// The help page routine every screen's help key uses.
#include "screen/help_page.h"

#include "screen/colours.h"
#include "screen/screen_kit.h"

namespace {
void draw_page(Display& display, const HelpPage& page) {
  set_colours(display, colour_roles::help_page);
  clear_screen(display);
  draw_framed_lines(display, 2, {page.title}, colour_roles::box_note);
  // One row per help line with no limit checked here: ten lines fill rows 7 to 16, so the page's
  // bottom_row has to be 17 or more.
  int row = 7;
  for (const HelpLine& line : page.lines) {
    // Set again for each line, since the description before it left its own colours in force.
    set_colours(display, colour_roles::help_label);
    set_text_position(display, {row, page.label_column});
    write_text(display, line.label);
    set_colours(display, colour_roles::help_page);
    set_text_position(display, {row, page.description_column});
    write_text(display, line.description);
    ++row;
  }
  write_line(display, page.bottom_line, page.bottom_row, LineAlignment::centred,
             colour_roles::box_note);
}
}  // namespace

void show_help(Display& display, const HelpPage& page) {
  draw_page(display, page);
  pause_seconds(display, 1);
  read_char(display);
  // The body colours are set whatever was in force before; the page itself stays on the screen, so
  // the caller has to redraw its own.
  set_colours(display, colour_roles::body);
}
