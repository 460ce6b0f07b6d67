// The title screen: the product name in big letters on a shadowed panel.
#include "shell/title_screen.h"

#include "screen/screen_kit.h"

namespace {
// Paints the opening screen and holds it until a key or a time limit, then leaves a cleared full
// screen with no keys waiting. The text window is shared state: each rectangle becomes the window
// before it is cleared, and the panel is still the window while the letters are written.
constexpr const char* big_title[] = {
    "█  █ ▄▀▀▄ █▀▀▄ █▀▀▄ ▄▀▀▄ █  █   ▀█▀ ▀█▀",
    "█▄▀  █  █ █▄▄▀ █  █ █  █ ▀▄▄▀    █   █ ",
    "█▀▄  █  █ █ ▀▄ █  █ █▀▀█ ▄▀▀▄    █   █ ",
    "█  █ ▀▄▄▀ █  █ █▄▄▀ █  █ █  █   ▄█▄ ▄█▄",
};

// Makes the rectangle the text window and clears it in the colours.
void clear_rectangle(Display& display, ScreenRectangle rectangle, ColourPair colours) {
  set_text_window(display, rectangle);
  set_colours(display, colours);
  clear_screen(display);
}

constexpr ScreenRectangle panel{{5, 5}, {20, 75}};
// The panel moved down one row and right two columns; painted first, it stays visible only in row
// 21 and columns 76 and 77.
constexpr ScreenRectangle panel_shadow{{6, 7}, {21, 77}};
}  // namespace

void show_title(Display& display) {
  reset_text_window(display);
  set_colours(display, colour_roles::title_surround);
  clear_screen(display);
  clear_rectangle(display, panel_shadow, colour_roles::title_shadow);
  clear_rectangle(display, panel, colour_roles::dim);
  set_colours(display, colour_roles::title_letters);
  // The bound must equal the number of strings in big_title; rows 3 to 6 are filled, and the
  // version follows in row 7.
  for (int i = 0; i < 4; ++i) {
    set_text_position(display, {3 + i, 10});
    write_text(display, big_title[i]);
  }
  set_colours(display, colour_roles::highlight);
  set_text_position(display, {7, 10});
  write_text(display, "VERSION  " KORDAX_VERSION);

  long start = time_of_day(display);
  flush_keyboard(display);
  wait_for_key_or_time(display, start, 3);

  set_colours(display, colour_roles::dim);
  // Without this the clearing below would reach only the panel.
  reset_text_window(display);
  clear_screen(display);
  flush_keyboard(display);
}
