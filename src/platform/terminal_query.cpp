// Questions to the terminal and its answers: primary device attributes, cell and
// text-area sizes in pixels. Keys typed while waiting are kept for the program.
#include "platform/terminal_query.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/whole_file.h"

namespace {
// Sizes first: the device attributes, which every terminal answers, then mark the end.
constexpr char questions[] = "\033[16t\033[14t\033[c";
constexpr int canvas_cell_width = 8, canvas_cell_height = 14;

struct ControlSequence {
  std::size_t length = 0;  // 0 when the bytes do not hold a whole CSI sequence
  char private_marker = 0;
  std::vector<int> parameters;
  char final_byte = 0;
};

ControlSequence parse_control_sequence(std::string_view bytes) {
  ControlSequence sequence;
  if (bytes.size() < 3 || bytes[0] != '\033' || bytes[1] != '[') return sequence;
  std::size_t i = 2;
  if (bytes[i] >= '<' && bytes[i] <= '?') sequence.private_marker = bytes[i++];
  int value = 0;
  for (; i < bytes.size(); ++i) {
    char byte = bytes[i];
    if (byte >= '0' && byte <= '9') {
      value = value * 10 + (byte - '0');
    } else if (byte == ';') {
      sequence.parameters.push_back(value);
      value = 0;
    } else if (byte >= 0x40 && byte <= 0x7E) {
      sequence.parameters.push_back(value);
      sequence.final_byte = byte;
      sequence.length = i + 1;
      return sequence;
    } else if (byte < 0x20 || byte > 0x3F) {
      return ControlSequence{};
    }
  }
  return ControlSequence{};
}

bool names_attribute(const std::vector<int>& attributes, int wanted) {
  for (std::size_t i = 1; i < attributes.size(); ++i) {  // the first is the terminal's class
    if (attributes[i] == wanted) return true;
  }
  return false;
}

// True when the sequence is one of the answers; it then goes into answers.
bool take_answer(const ControlSequence& sequence, TerminalAnswers& answers) {
  const std::vector<int>& p = sequence.parameters;
  if (sequence.final_byte == 'c' && sequence.private_marker == '?') {
    answers.answered = true;
    answers.sixel = names_attribute(p, 4);
    return true;
  }
  if (sequence.final_byte != 't' || sequence.private_marker != 0 || p.size() != 3) return false;
  if (p[0] == 6) {
    answers.cell_height = p[1];
    answers.cell_width = p[2];
    return true;
  }
  if (p[0] == 4) {
    answers.area_height = p[1];
    answers.area_width = p[2];
    return true;
  }
  return false;
}

long long monotonic_milliseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1'000'000;
}

bool known(int width, int height) {
  return width > 0 && height > 0;
}
}  // namespace

TerminalAnswers read_terminal_answers(std::string_view bytes, std::string& typed) {
  TerminalAnswers answers;
  for (std::size_t i = 0; i < bytes.size();) {
    ControlSequence sequence = parse_control_sequence(bytes.substr(i));
    if (sequence.length > 0 && take_answer(sequence, answers)) {
      i += sequence.length;
    } else if (sequence.length > 0) {
      typed.append(bytes.substr(i, sequence.length));  // a key such as an arrow
      i += sequence.length;
    } else {
      typed += bytes[i++];
    }
  }
  return answers;
}

TerminalAnswers ask_terminal(int in_fd, int out_fd, int milliseconds, std::string& typed) {
  std::string heard;
  if (!write_all(out_fd, questions, sizeof questions - 1)) return TerminalAnswers{};
  long long deadline = monotonic_milliseconds() + milliseconds;
  for (;;) {
    int left = static_cast<int>(deadline - monotonic_milliseconds());
    if (left <= 0) break;
    pollfd input{in_fd, POLLIN, 0};
    int ready = poll(&input, 1, left);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buffer[256];
    ssize_t count = read(in_fd, buffer, sizeof buffer);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (count <= 0) break;
    heard.append(buffer, static_cast<std::size_t>(count));
    std::string not_yet_kept;
    if (read_terminal_answers(heard, not_yet_kept).answered) break;
  }
  return read_terminal_answers(heard, typed);
}

GraphicsSetting graphics_setting(const char* value) {
  if (value == nullptr) return GraphicsSetting::ask;
  if (std::strcmp(value, "sixel") == 0) return GraphicsSetting::sixel;
  if (std::strcmp(value, "text") == 0) return GraphicsSetting::text;
  return GraphicsSetting::ask;
}

GraphicsChoice choose_graphics(GraphicsSetting setting, const TerminalAnswers& answers,
                               const TerminalSize& size) {
  GraphicsChoice braille;
  if (setting == GraphicsSetting::text) return braille;
  if (setting == GraphicsSetting::ask && !answers.sixel) return braille;
  GraphicsChoice sixel{true, answers.cell_width, answers.cell_height};
  if (known(sixel.cell_width, sixel.cell_height)) return sixel;
  if (known(size.columns, size.rows) && known(answers.area_width, answers.area_height)) {
    sixel.cell_width = answers.area_width / size.columns;
    sixel.cell_height = answers.area_height / size.rows;
    if (known(sixel.cell_width, sixel.cell_height)) return sixel;
  }
  if (known(size.columns, size.rows) && known(size.pixel_width, size.pixel_height)) {
    sixel.cell_width = size.pixel_width / size.columns;
    sixel.cell_height = size.pixel_height / size.rows;
    if (known(sixel.cell_width, sixel.cell_height)) return sixel;
  }
  if (setting == GraphicsSetting::ask) return braille;
  return GraphicsChoice{true, canvas_cell_width, canvas_cell_height};
}
