// The title screen: the product name in big letters on a shadowed panel.
#include "shell/title_screen.h"

#include "screen/screen_kit.h"

namespace {
// Paints the title panel, waits for a key or a time limit, and leaves a cleared full-size screen
// for what follows.
constexpr const char* big_title[] = {
    "█  █ ▄▀▀▄ █▀▀▄ █▀▀▄ ▄▀▀▄ █  █   ▀█▀ ▀█▀",
    "█▄▀  █  █ █▄▄▀ █  █ █  █ ▀▄▄▀    █   █ ",
    "█▀▄  █  █ █ ▀▄ █  █ █▀▀█ ▄▀▀▄    █   █ ",
    "█  █ ▀▄▄▀ █  █ █▄▄▀ █  █ █  █   ▄█▄ ▄█▄",
};

// Leaves its window and background set, so the caller must reset the window afterwards.
void clear_rectangle(Display& display, int top, int left, int bottom, int right, int background) {
  set_text_window(display, top, left, bottom, right);
  set_background(display, background);
  clear_screen(display);
}
}  // namespace

void show_title(Display& display) {
  reset_text_window(display);
  set_background(display, 7);
  clear_screen(display);
  clear_rectangle(display, 6, 7, 21, 77, 0);
  // Drawn second, over the shadow, which stays visible in row 21 and columns 76 to 77.
  clear_rectangle(display, 5, 5, 20, 75, 1);
  set_text_colour(display, 3);
  for (int i = 0; i < 4; ++i) {
    set_text_position(display, 3 + i, 10);
    write_text(display, big_title[i]);
  }
  set_text_colour(display, 14);
  set_text_position(display, 7, 10);
  write_text(display, "VERSION  " KORDAX_VERSION);

  set_text_colour(display, 7);
  long start = time_of_day(display);
  // Drops earlier keystrokes so that they cannot cut the title short.
  flush_keyboard(display);
  wait_for_key_or_time(display, start, 3);

  set_background(display, 1);
  reset_text_window(display);
  clear_screen(display);
  // Keeps the key that ended the wait from being read as a command.
  flush_keyboard(display);
}
