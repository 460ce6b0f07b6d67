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
#include "platform/whole_file.h"

namespace {
// The first graph waits this long for answers that have not come yet.
constexpr int answer_wait_milliseconds = 200;
// Readings taken in one go at most: input that never stops (a huge paste being
// dropped) still lets the program look at signals and the clock between them.
constexpr int readings_at_a_time = 4096;

KeyReader reader;
bool waited_for_answers = false;

long long monotonic_milliseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1'000'000;
}

// Reads until wanted keys are queued, nothing more has arrived, or the readings of one go
// are spent.
Fetched read_ahead(const TextScreen& screen, std::size_t wanted) {
  if (reader.count >= wanted) return Fetched::key;
  Fetched fetched = Fetched::nothing;
  if (take_window_resize()) {
    repaint_everything();
    present_screen(screen);
    fetched = Fetched::dropped_input;
  }
  for (int readings = 0; readings < readings_at_a_time; ++readings) {
    wint_t value = 0;
    int result = get_wch(&value);
    if (result == KEY_CODE_YES && value == KEY_RESIZE) {
      repaint_everything();
      present_screen(screen);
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

// Reads ahead until the answers have come, the queue is full or milliseconds pass.
void wait_for_answers(const TextScreen& screen, int milliseconds) {
  long long deadline = monotonic_milliseconds() + milliseconds;
  for (;;) {
    read_ahead(screen, key_queue_capacity);
    if (reader.decoder.answers.answered || key_queue_full(reader)) return;
    int left = static_cast<int>(deadline - monotonic_milliseconds());
    if (left <= 0) return;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    int ready = poll(&input, 1, left);
    if (ready < 0 && errno != EINTR) return;
    if (ready > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return;
  }
}
}  // namespace

Fetched fetch_key(const TextScreen& screen) {
  return read_ahead(screen, 1);
}

bool key_queued() {
  return reader.count > 0;
}

QueuedKey take_queued_key() {
  return take_first_key(reader);
}

bool queued_key_pasted() {
  return reader.count > 0 && first_key(reader).pasted;
}

void let_fields_take_pastes(bool taking) {
  take_pastes(reader, taking);
}

void drop_rest_of_the_paste() {
  take_pastes(reader, false);
  take_pastes(reader, true);
}

void ask_terminal_about_graphics() {
  if (setting_chosen() == GraphicsSetting::text) return;
  std::string_view questions = terminal_questions();
  write_all(STDOUT_FILENO, questions.data(), questions.size());
}

GraphicsChoice graphics_for_graph(const TextScreen& screen) {
  GraphicsSetting setting = setting_chosen();
  if (setting == GraphicsSetting::text) return GraphicsChoice{};
  if (!reader.decoder.answers.answered && !waited_for_answers) {
    waited_for_answers = true;
    wait_for_answers(screen, answer_wait_milliseconds);
  }
  TerminalAnswers answers = reader.decoder.answers;
  answers.kitty =
      answers.kitty || kitty_graphics_terminal(std::getenv("TERM"), std::getenv("TERM_PROGRAM"));
  return choose_graphics(setting, answers, terminal_size());
}
