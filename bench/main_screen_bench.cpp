// Speed of one full redraw of the main screen (table and menu) into the text screen.
#include <benchmark/benchmark.h>

#include "engine/load_state.h"
#include "quiet_console.h"
#include "sample_load.h"
#include "screen/screen_kit.h"
#include "screen/text_screen.h"
#include "shell/command_menu.h"
#include "shell/main_screen.h"

namespace {
void main_screen_redraw(benchmark::State& state) {
  QuietConsole unused;
  Display display{unused};
  LoadSlot current_load = derived_load(sample_texts);
  set_colours(display, colour_roles::body);
  for (auto _ : state) {
    draw_main_table(display, current_load);
    draw_menu(display);
    benchmark::DoNotOptimize(display.screen.cells[7][4]);
  }
}
BENCHMARK(main_screen_redraw);
}  // namespace
