// The terminal's input read through curses into the key reader: keys into its queue,
// the terminal's answers into its answers, and the bounded wait for them at the first graph.
#include "platform/terminal_input.h"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/terminal_screen.h"
#include "system/whole_file.h"

namespace {
// The first graph waits this long for answers that have not come yet.
constexpr int answer_wait_milliseconds = 200;
// Readings taken in one go at most: input that never stops (a huge paste being
// dropped) still lets the program look at signals and the clock between them.
constexpr int readings_at_a_time = 4096;

// Reads until wanted keys are queued, nothing more has arrived, or the readings of one go
// are spent.
Fetched read_ahead(TerminalInput& input, TerminalDisplay& display, std::size_t wanted) {
  KeyReader& reader = input.reader;
  if (reader.count >= wanted) return Fetched::key;
  Fetched fetched = Fetched::nothing;
  if (take_window_resize()) {
    repaint_everything(display);
    present_screen(display);
    fetched = Fetched::dropped_input;
  }
  for (int readings = 0; readings < readings_at_a_time; ++readings) {
    wint_t value = 0;
    int result = get_wch(&value);
    if (result == KEY_CODE_YES && value == KEY_RESIZE) {
      repaint_everything(display);
      present_screen(display);
      fetched = Fetched::dropped_input;
      continue;
    }
    std::size_t queued = reader.count;
    take_reading(reader, result, value, terminal_too_small());
    if (reader.count >= wanted) return Fetched::key;
    if (result == ERR && reader.count == queued) break;
    fetched = reader.count > 0 ? Fetched::key : Fetched::dropped_input;
  }
  return fetched;
}

TerminalSize terminal_size() {
  TerminalSize size;
  winsize window;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) == 0) {
    size = TerminalSize{window.ws_row, window.ws_col, window.ws_xpixel, window.ws_ypixel};
  }
  return size;
}

GraphicsSetting setting_chosen() {
  return graphics_setting(std::getenv("KORDAX_GRAPHICS"));
}

bool kitty_graphics_reachable() {
  return kitty_graphics_reach_terminal(std::getenv("TERM"), std::getenv("TMUX"),
                                       std::getenv("STY"));
}

// Reads ahead until the answers have come, the queue is full or milliseconds pass.
void wait_for_answers(TerminalInput& input, TerminalDisplay& display, int milliseconds) {
  long long deadline = monotonic_milliseconds() + milliseconds;
  for (;;) {
    read_ahead(input, display, key_queue_capacity);
    if (input.reader.decoder.answers.answered || key_queue_full(input.reader)) return;
    int left = static_cast<int>(deadline - monotonic_milliseconds());
    if (left <= 0) return;
    pollfd terminal{STDIN_FILENO, POLLIN, 0};
    int ready = poll(&terminal, 1, left);
    if (ready < 0 && errno != EINTR) return;
    if (ready > 0 && (terminal.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return;
  }
}
}  // namespace

long long monotonic_milliseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1'000'000;
}

Fetched fetch_key(TerminalInput& input, TerminalDisplay& display) {
  return read_ahead(input, display, 1);
}

QueuedKey take_queued_key(TerminalInput& input) {
  return take_first_key(input.reader);
}

bool queued_key_pasted(const TerminalInput& input) {
  return input.reader.count > 0 && first_key(input.reader).pasted;
}

void let_fields_take_pastes(TerminalInput& input, bool taking) {
  take_pastes(input.reader, taking);
}

void drop_rest_of_the_paste(TerminalInput& input) {
  take_pastes(input.reader, false);
  take_pastes(input.reader, true);
}

void ask_terminal_about_graphics() {
  if (setting_chosen() == GraphicsSetting::text) return;
  std::string_view questions = terminal_questions(kitty_graphics_reachable());
  write_all(STDOUT_FILENO, questions.data(), questions.size());
}

GraphicsChoice graphics_for_graph(TerminalInput& input, TerminalDisplay& display) {
  GraphicsSetting setting = setting_chosen();
  if (setting == GraphicsSetting::text) return GraphicsChoice{};
  if (!input.reader.decoder.answers.answered && !input.waited_for_answers) {
    input.waited_for_answers = true;
    wait_for_answers(input, display, answer_wait_milliseconds);
  }
  TerminalAnswers answers = input.reader.decoder.answers;
  answers.kitty =
      answers.kitty || (kitty_graphics_reachable() &&
                        kitty_graphics_terminal(std::getenv("TERM"), std::getenv("TERM_PROGRAM")));
  return choose_graphics(setting, answers, terminal_size());
}
