// The terminal's input read byte by byte into the key reader, each stamped with the time
// it arrived: keys into its queue, the terminal's answers into its answers, and the
// bounded wait for them at the first graph.
#include "platform/terminal_input.h"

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
// The answers to the questions asked at the start are due within this time (the first
// screen goes out with them, which over a 9600-baud line takes a few seconds).
constexpr long long answers_due_milliseconds = 5000;
// Bytes read in one go at most: input that never stops (a huge paste being dropped)
// still lets the program look at signals and the clock between them.
constexpr std::size_t bytes_at_a_time = 65536;

bool input_waiting() {
  pollfd terminal{STDIN_FILENO, POLLIN, 0};
  return poll(&terminal, 1, 0) > 0 && (terminal.revents & POLLIN) != 0;
}

// Reads as many bytes as the queue has room for keys (each byte makes one key at most);
// 0 when none have arrived or none can be read.
std::size_t read_bytes(const KeyReader& reader, uint8_t* bytes, std::size_t most) {
  std::size_t room = key_queue_capacity - reader.count;
  if (room < most) most = room;
  if (!input_waiting()) return 0;
  ssize_t got = read(STDIN_FILENO, bytes, most);
  return got > 0 ? static_cast<std::size_t>(got) : 0;
}

// Reads until wanted keys are queued, nothing more has arrived, or the bytes of one go
// are spent. Bytes arrived after the last moment the terminal was known to be quiet and
// before they were read.
Fetched read_ahead(TerminalInput& input, TerminalDisplay& display, std::size_t wanted) {
  KeyReader& reader = input.reader;
  if (reader.count >= wanted) return Fetched::key;
  Fetched fetched = Fetched::nothing;
  if (take_window_resize()) {
    repaint_everything(display);
    present_screen(display);
    fetched = Fetched::dropped_input;
  }
  reader.dropping_keys = terminal_too_small();
  uint8_t bytes[1024];
  for (std::size_t taken = 0; taken < bytes_at_a_time && !key_queue_full(reader);) {
    std::size_t got = read_bytes(reader, bytes, sizeof bytes);
    long long now = monotonic_milliseconds();
    if (got == 0) {
      input.quiet_since = now;
      std::size_t queued = reader.count;
      take_quiet(reader, now);
      if (reader.count > queued) fetched = Fetched::key;
      break;
    }
    take_bytes(reader, bytes, got, input.quiet_since, now);
    taken += got;
    fetched = reader.count > 0 ? Fetched::key : Fetched::dropped_input;
    if (reader.count >= wanted) break;
  }
  return reader.count >= wanted ? Fetched::key : fetched;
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
    if (left <= 0 || wait_for_terminal(input, left) == Waited::hang_up) return;
  }
}
}  // namespace

long long monotonic_milliseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1'000'000;
}

void learn_terminal_keys(TerminalInput& input, const char* paste_start, const char* paste_end) {
  KeyStrings& keys = input.reader.decoder.keys;
  keys = terminal_key_strings();
  if (paste_start != nullptr && paste_end != nullptr) {
    add_key_string(keys, paste_start, paste_start_key);
    add_key_string(keys, paste_end, paste_end_key);
  }
}

Fetched fetch_key(TerminalInput& input, TerminalDisplay& display) {
  return read_ahead(input, display, 1);
}

Waited wait_for_terminal(TerminalInput& input, int milliseconds) {
  long long deadline = quiet_deadline(input.reader);
  if (deadline >= 0) {
    long long until_quiet = deadline - monotonic_milliseconds();
    if (until_quiet < 0) until_quiet = 0;
    if (milliseconds < 0 || until_quiet < milliseconds)
      milliseconds = static_cast<int>(until_quiet);
  }
  pollfd terminal{STDIN_FILENO, POLLIN, 0};
  int ready = poll(&terminal, 1, milliseconds);
  if (ready > 0 && (terminal.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return Waited::hang_up;
  // Nothing arrived before poll came back: whatever is read next came later.
  input.quiet_since = monotonic_milliseconds();
  return ready > 0 ? Waited::input : Waited::time_out;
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

void ask_terminal_about_graphics(TerminalInput& input, TerminalOutput& output) {
  if (setting_chosen() == GraphicsSetting::text) return;
  output_bytes(output, terminal_questions(kitty_graphics_reachable()));
  expect_terminal_answers(input.reader, monotonic_milliseconds() + answers_due_milliseconds);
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
