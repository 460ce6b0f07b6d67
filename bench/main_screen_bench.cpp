// Speed of one full redraw of the main screen (table and menu) into the text screen.
#include <benchmark/benchmark.h>

#include "engine/load_state.h"
#include "sample_load.h"
#include "screen/console.h"
#include "screen/screen_kit.h"
#include "screen/text_screen.h"
#include "shell/command_menu.h"
#include "shell/main_screen.h"

namespace {
// The redraw reads no keys and presents nothing.
class UnusedConsole : public Console {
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

void main_screen_redraw(benchmark::State& state) {
  UnusedConsole unused;
  Display display{unused};
  LoadSlot current_load{};
  put_texts(current_load, sample_texts);
  parse_slot_fields(current_load);
  derive_load(current_load);
  set_background(display, 1);
  for (auto _ : state) {
    draw_main_table(display, current_load);
    draw_menu(display);
    benchmark::DoNotOptimize(display.screen.cells[7][4]);
  }
}
BENCHMARK(main_screen_redraw);
}  // namespace
