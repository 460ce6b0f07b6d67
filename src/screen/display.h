// What the screens draw on and read keys through: the 80 x 25 text screen, the console
// that presents it and gives the keys, and the half of an extended key not read yet.
#pragma once

#include "screen/console.h"
#include "screen/text_screen.h"

struct Display {
  explicit Display(Console& shown_on) : console(shown_on) { shown_on.present_from(screen); }
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  TextScreen screen;
  Console& console;
  // The scan code read_char gives after the 0 of an extended key; -1 when none waits.
  int pending_scan_code = -1;
};
