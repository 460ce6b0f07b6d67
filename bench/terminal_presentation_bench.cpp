// Presenting the text screen on a terminal: the time of an unchanged screen and of the
// main screen after an Environ change, and the bytes of the main screen sent over the
// parameters screen. The terminal is a pseudo-terminal whose other end a thread reads,
// as a terminal emulator would.
#include <benchmark/benchmark.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <memory>
#include <thread>

#include "engine/load_state.h"
#include "platform/terminal_screen.h"
#include "quiet_console.h"
#include "reports/parameters_report.h"
#include "sample_load.h"
#include "screen/keys.h"
#include "screen/screen_kit.h"
#include "screen/text_screen.h"
#include "shell/command_menu.h"
#include "shell/main_screen.h"

namespace {
std::atomic<long long> bytes_read_by_terminal{0};
// What the benchmarks' terminal console would keep of its terminal.
TerminalDisplay& terminal() {
  static auto shown = std::make_unique<TerminalDisplay>();
  return *shown;
}

void present(const TextScreen& screen) {
  terminal().screen = &screen;
  present_screen(terminal());
}

// An 80 x 25 xterm in a UTF-8 locale that takes everything written to it and shows
// nothing.
bool start_drained_terminal() {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  int master = -1;
  int slave = -1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return false;
  std::thread([master] {
    char bytes[65536];
    for (ssize_t length; (length = read(master, bytes, sizeof bytes)) > 0;) {
      bytes_read_by_terminal += length;
    }
  }).detach();
  FILE* output = fdopen(slave, "w");
  FILE* input = fdopen(dup(slave), "r");
  return output != nullptr && input != nullptr &&
         start_terminal_screen(terminal(), "xterm-256color", output, input);
}

bool terminal_started() {
  static bool started = start_drained_terminal();
  return started;
}

LoadSlot sample_load_at_temperature(const char* temperature) {
  LoadTexts texts = sample_texts;
  texts[3] = temperature;
  return derived_load(texts);
}

// Answers the first wait for a key with Esc, keeping the screen shown then.
class ScreenKeepingConsole : public QuietConsole {
 public:
  uint16_t read_key() override {
    kept = screen_shown();
    return keys::esc;
  }
  TextScreen kept;
};

TextScreen main_screen_at_temperature(const char* temperature) {
  QuietConsole unused;
  Display display{unused};
  LoadSlot current_load = sample_load_at_temperature(temperature);
  set_colours(display, colour_roles::body);
  draw_main_table(display, current_load);
  draw_menu(display);
  return display.screen;
}

void present_unchanged_screen(benchmark::State& state) {
  if (!terminal_started()) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  const TextScreen screen = main_screen_at_temperature("59 ");
  present(screen);
  for (auto _ : state) present(screen);
}
BENCHMARK(present_unchanged_screen);

// Each round the table of the other temperature replaces the one shown.
void present_main_table_after_environ_change(benchmark::State& state) {
  if (!terminal_started()) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  const TextScreen screens[] = {main_screen_at_temperature("59 "),
                                main_screen_at_temperature("95 ")};
  int shown = 0;
  for (auto _ : state) {
    shown ^= 1;
    present(screens[shown]);
  }
}
BENCHMARK(present_main_table_after_environ_change);

TextScreen parameters_screen() {
  ScreenKeepingConsole keeper;
  Display display{keeper};
  LoadSlot load = sample_load_at_temperature("59 ");
  show_parameters(display, load);
  return keeper.kept;
}

// The bytes the terminal has read once the program's output has stopped arriving.
long long bytes_read_when_quiet() {
  long long seen = -1;
  while (seen != bytes_read_by_terminal) {
    seen = bytes_read_by_terminal;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return seen;
}

// A full main-screen update: back to the table from the parameters screen, whose
// every cell differs. The counter is the bytes the terminal receives for it.
void bytes_of_main_screen_over_parameters(benchmark::State& state) {
  if (!terminal_started()) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  const TextScreen main_screen = main_screen_at_temperature("59 ");
  const TextScreen parameters = parameters_screen();
  long long bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    present(parameters);
    long long before = bytes_read_when_quiet();
    state.ResumeTiming();
    present(main_screen);
    state.PauseTiming();
    bytes += bytes_read_when_quiet() - before;
    state.ResumeTiming();
  }
  state.counters["bytes"] = benchmark::Counter(double(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(bytes_of_main_screen_over_parameters)->Iterations(20);
}  // namespace
