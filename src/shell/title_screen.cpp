// The title screen: the product name in big letters on a shadowed panel.
#include "shell/title_screen.h"

#include "screen/screen_kit.h"

namespace {
constexpr const char* big_title[] = {
    "█  █ ▄▀▀▄ █▀▀▄ █▀▀▄ ▄▀▀▄ █  █   ▀█▀ ▀█▀",
    "█▄▀  █  █ █▄▄▀ █  █ █  █ ▀▄▄▀    █   █ ",
    "█▀▄  █  █ █ ▀▄ █  █ █▀▀█ ▄▀▀▄    █   █ ",
    "█  █ ▀▄▄▀ █  █ █▄▄▀ █  █ █  █   ▄█▄ ▄█▄",
};

void clear_rectangle(int top, int left, int bottom, int right, int background) {
  set_text_window(top, left, bottom, right);
  set_background(background);
  clear_screen();
}
}  // namespace

void show_title() {
  reset_text_window();
  set_background(7);
  clear_screen();
  clear_rectangle(6, 7, 21, 77, 0);
  clear_rectangle(5, 5, 20, 75, 1);
  set_text_colour(3);
  for (int i = 0; i < 4; ++i) {
    set_text_position(3 + i, 10);
    write_text(big_title[i]);
  }
  set_text_colour(14);
  set_text_position(7, 10);
  write_text("VERSION  " KORDAX_VERSION);

  set_text_colour(7);
  long start = time_of_day();
  flush_keyboard();
  wait_for_key_or_time(start, 3);

  set_background(1);
  reset_text_window();
  clear_screen();
  flush_keyboard();
}
