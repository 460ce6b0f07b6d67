// Questions to the terminal and its answers: primary device attributes, cell and
// text-area sizes in pixels, read without trusting a single number the terminal sends.
#include "platform/terminal_query.h"

#include <cstring>

#include "screen/text_screen.h"

namespace {
// The kitty graphics query (a one-pixel image it only checks) goes first: terminals
// that do not know it pass over it. The other questions follow it.
constexpr std::string_view questions =
    "\033_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\033\\"
    "\033[16t\033[14t\033[c";
constexpr std::size_t kitty_question_length = questions.find("\033[16t");
constexpr int canvas_cell_width = 8, canvas_cell_height = 14;
// Numbers stop growing here: far past every bound, and far from overflowing.
constexpr int number_ceiling = 1'000'000;

// The parts of a control sequence an answer has: its private marker, its first three
// numbers, how many numbers it has, whether a number after the first is 4.
struct AnswerParts {
  char private_marker = 0;
  int numbers[3] = {};
  int count = 0;
  bool names_4 = false;
  char final_byte = 0;
};

void add_number(AnswerParts& parts, int value) {
  if (parts.count < 3) parts.numbers[parts.count] = value;
  if (parts.count > 0 && value == 4) parts.names_4 = true;
  if (parts.count < number_ceiling) ++parts.count;
}

// False when the sequence is not made like an answer: numbers apart, nothing but a
// marker in front and one final byte at the end.
bool split_answer(std::string_view sequence, AnswerParts& parts) {
  if (sequence.empty()) return false;
  std::size_t i = 0;
  if (sequence[0] >= '<' && sequence[0] <= '?') parts.private_marker = sequence[i++];
  int value = 0;
  for (; i + 1 < sequence.size(); ++i) {
    char byte = sequence[i];
    if (byte >= '0' && byte <= '9') {
      value = value >= number_ceiling ? number_ceiling : value * 10 + (byte - '0');
    } else if (byte == ';') {
      add_number(parts, value);
      value = 0;
    } else {
      return false;
    }
  }
  add_number(parts, value);
  parts.final_byte = sequence.back();
  return true;
}

bool within(int value, int largest) {
  return value > 0 && value <= largest;
}

bool cell_in_bounds(int width, int height) {
  return within(width, largest_cell_width) && within(height, largest_cell_height);
}

// The pixels of the 80 x 25 cells along one side, when side pixels are shared by cells
// cells (more than 80 or 25 in a larger terminal); 0 when that is no real cell.
int picture_side(int pixels, int cells, int picture_cells, int largest) {
  if (cells <= 0 || pixels <= 0 || !within(pixels / cells, largest)) return 0;
  return static_cast<int>(static_cast<long long>(pixels) * picture_cells / cells);
}

GraphicsChoice picture_of_area(int width, int height, const TerminalSize& size) {
  return GraphicsChoice{true, picture_side(width, size.columns, screen_columns, largest_cell_width),
                        picture_side(height, size.rows, screen_rows, largest_cell_height)};
}

GraphicsChoice picture_of_cells(int cell_width, int cell_height) {
  if (!cell_in_bounds(cell_width, cell_height)) return GraphicsChoice{};
  return GraphicsChoice{true, screen_columns * cell_width, screen_rows * cell_height};
}
}  // namespace

std::string_view terminal_questions(bool with_kitty_question) {
  return with_kitty_question ? questions : questions.substr(kitty_question_length);
}

bool kitty_graphics_reach_terminal(const char* term, const char* tmux, const char* sty) {
  if (tmux != nullptr || sty != nullptr) return false;
  if (term == nullptr) return true;
  std::string_view name = term;
  for (std::string_view family : {"tmux", "screen", "linux"}) {
    if (name.substr(0, family.size()) == family) return false;
  }
  return true;
}

void take_terminal_answer(std::string_view sequence, TerminalAnswers& answers) {
  AnswerParts parts;
  if (!split_answer(sequence, parts)) return;
  if (parts.final_byte == 'c' && parts.private_marker == '?') {
    answers.answered = true;
    answers.sixel = parts.names_4;
    return;
  }
  if (parts.final_byte != 't' || parts.private_marker != 0 || parts.count != 3) return;
  int height = parts.numbers[1], width = parts.numbers[2];
  if (parts.numbers[0] == 6 && cell_in_bounds(width, height)) {
    answers.cell_height = height;
    answers.cell_width = width;
  } else if (parts.numbers[0] == 4 && within(width, largest_area_side) &&
             within(height, largest_area_side)) {
    answers.area_height = height;
    answers.area_width = width;
  }
}

void take_terminal_string(std::string_view text, TerminalAnswers& answers) {
  std::size_t semicolon = text.find(';');
  if (!text.empty() && text[0] == 'G' && semicolon != std::string_view::npos &&
      text.substr(semicolon + 1, 2) == "OK") {
    answers.kitty = true;
  }
}

bool kitty_graphics_terminal(const char* term, const char* term_program) {
  auto named = [](const char* name, const char* wanted) {
    return name != nullptr && std::strcmp(name, wanted) == 0;
  };
  return named(term, "xterm-kitty") || named(term, "xterm-ghostty") ||
         named(term_program, "ghostty") || named(term_program, "WezTerm");
}

GraphicsSetting graphics_setting(const char* value) {
  if (value == nullptr) return GraphicsSetting::ask;
  if (std::strcmp(value, "sixel") == 0) return GraphicsSetting::sixel;
  if (std::strcmp(value, "kitty") == 0) return GraphicsSetting::kitty;
  if (std::strcmp(value, "text") == 0) return GraphicsSetting::text;
  return GraphicsSetting::ask;
}

GraphicsChoice choose_graphics(GraphicsSetting setting, const TerminalAnswers& answers,
                               const TerminalSize& size) {
  GraphicsChoice braille;
  if (setting == GraphicsSetting::text) return braille;
  if (setting == GraphicsSetting::ask && !answers.sixel && !answers.kitty) return braille;
  bool kitty = setting == GraphicsSetting::kitty ||
               (setting == GraphicsSetting::ask && !answers.sixel && answers.kitty);
  for (GraphicsChoice image : {picture_of_area(answers.area_width, answers.area_height, size),
                               picture_of_cells(answers.cell_width, answers.cell_height),
                               picture_of_area(size.pixel_width, size.pixel_height, size)}) {
    if (image.width > 0 && image.height > 0) {
      return GraphicsChoice{!kitty, image.width, image.height, kitty};
    }
  }
  if (setting == GraphicsSetting::ask) return braille;
  return GraphicsChoice{!kitty, screen_columns * canvas_cell_width,
                        screen_rows * canvas_cell_height, kitty};
}
