// A console for the benchmarks that draw screens without a terminal: no key is ever
// waiting, the clock stands still, and nothing is presented or shown as pixels.
#pragma once

#include <cstdint>

#include "screen/console.h"

class QuietConsole : public Console {
 public:
  bool key_waiting() override { return false; }
  uint16_t read_key() override { return 0; }
  void wait_for_key(int) override {}
  void pause(int) override {}
  void present() override {}
  long long clock_milliseconds() override { return 0; }
  void bell() override {}
  void run_shell() override {}
  bool show_pixels(const uint8_t*, int, int) override { return false; }
  void hide_pixels() override {}
};
