// Speed of presenting the text screen on a terminal: an unchanged screen, and the main
// screen after an Environ change. The terminal is a pseudo-terminal whose other end a
// thread reads, as a terminal emulator would.
#include <benchmark/benchmark.h>
#include <pty.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

#include "engine/load_state.h"
#include "platform/terminal_screen.h"
#include "sample_load.h"
#include "screen/screen_kit.h"
#include "screen/text_screen.h"
#include "shell/command_menu.h"
#include "shell/main_screen.h"

namespace {
// An 80 x 25 xterm that takes everything written to it and shows nothing.
bool start_drained_terminal() {
  int master = -1;
  int slave = -1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return false;
  std::thread([master] {
    char bytes[65536];
    while (read(master, bytes, sizeof bytes) > 0) {
    }
  }).detach();
  FILE* output = fdopen(slave, "w");
  FILE* input = fdopen(dup(slave), "r");
  return output != nullptr && input != nullptr &&
         start_terminal_screen("xterm-256color", output, input);
}

bool terminal_started() {
  static bool started = start_drained_terminal();
  return started;
}

TextScreen main_screen_at_temperature(const char* temperature) {
  LoadSlot current_load{};
  LoadTexts texts = sample_texts;
  texts[3] = temperature;
  put_texts(current_load, texts);
  parse_slot_fields(current_load);
  derive_load(current_load);
  set_background(1);
  draw_main_table(current_load);
  draw_menu();
  return the_screen;
}

void present_unchanged_screen(benchmark::State& state) {
  if (!terminal_started()) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  the_screen = main_screen_at_temperature("59 ");
  present_screen();
  for (auto _ : state) present_screen();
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
    the_screen = screens[shown];
    present_screen();
  }
}
BENCHMARK(present_main_table_after_environ_change);
}  // namespace
