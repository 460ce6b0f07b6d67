// Drawing on the program's text screen: clearing, the position and colours, text,
// text windows, framed boxes, aligned lines, the hardware cursor and presentation, and
// the reads at the cursor that echo what is typed.
#include "screen/drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "screen/colours.h"
#include "screen/console.h"
#include "screen/keyboard.h"
#include "screen/keys.h"
#include "screen/text_screen.h"
#include "text/utf8.h"

const char* const return_banner_text = "  <<  Hit any key to return  >>  ";
const char* const rule_line =
    " ───────────────────────────────────────────────────────────────────────────\n";

namespace {
// The screen every operation draws on.
constexpr TextScreen& s = the_screen;

int window_height() {
  return s.window.bottom - s.window.top + 1;
}
int window_width() {
  return s.window.right - s.window.left + 1;
}

Cell& window_cell(int row, int column) {
  return s.cells[s.window.top + row - 2][s.window.left + column - 2];
}

Cell blank_cell() {
  return Cell{U' ', s.colour, s.background};
}

void scroll_window_up() {
  for (int row = 1; row < window_height(); ++row) {
    for (int column = 1; column <= window_width(); ++column) {
      window_cell(row, column) = window_cell(row + 1, column);
    }
  }
  for (int column = 1; column <= window_width(); ++column) {
    window_cell(window_height(), column) = blank_cell();
  }
}

void next_row() {
  s.column = 1;
  if (++s.row > window_height()) {
    scroll_window_up();
    s.row = window_height();
  }
}

void put_control_character(char32_t c) {
  if (c == U'\n') {
    next_row();
    return;
  }
  if (c == U'\r') {
    s.column = 1;
    return;
  }
  if (c == U'\a') {
    ring_bell();
    return;
  }
}

inline void put_character(char32_t c, bool keep_colours = false) {
  if (c == U'\n' || c == U'\r' || c == U'\a') {
    put_control_character(c);
    return;
  }
  if (s.column > window_width()) next_row();
  Cell& cell = window_cell(s.row, s.column);
  if (keep_colours) {
    cell.character = c;
  } else {
    cell = Cell{c, s.colour, s.background};
  }
  ++s.column;
}

// Writes the printable characters of text that fit on the current row straight
// into the row's cells; returns how many bytes of text it took.
template <bool keep_colours>
std::size_t put_run(std::string_view text) {
  int room = window_width() - s.column + 1;
  if (room <= 0) return 0;
  Cell* cell = &window_cell(s.row, s.column);
  std::size_t i = 0;
  int written = 0;
  while (written < room && i < text.size()) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20) break;
    char32_t c = byte < 0x80 ? (++i, char32_t{byte}) : next_code_point(text, i);
    if (keep_colours) {
      cell[written].character = c;
    } else {
      cell[written] = Cell{c, s.colour, s.background};
    }
    ++written;
  }
  s.column += written;
  return i;
}

template <bool keep_colours>
void put_text(std::string_view utf8_text) {
  for (std::size_t i = 0; i < utf8_text.size();) {
    std::size_t taken = put_run<keep_colours>(utf8_text.substr(i));
    if (taken > 0) {
      i += taken;
      continue;
    }
    put_character(next_code_point(utf8_text, i), keep_colours);
  }
}

int character_count(std::string_view text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size();) {
    next_code_point(text, i);
    ++count;
  }
  return count;
}

// Writes count copies of c from the current position, as write_text would.
void write_repeated(char32_t c, int count) {
  int room = window_width() - s.column + 1;
  if (count > 0 && count <= room) {
    std::fill_n(&window_cell(s.row, s.column), count, Cell{c, s.colour, s.background});
    s.column += count;
    return;
  }
  for (int i = 0; i < count; ++i) put_character(c);
}
}  // namespace

void clear_screen() {
  Cell* first_row = &window_cell(1, 1);
  std::fill_n(first_row, window_width(), blank_cell());
  for (int row = 2; row <= window_height(); ++row) {
    std::copy_n(first_row, window_width(), &window_cell(row, 1));
  }
  s.row = 1;
  s.column = 1;
}

void set_text_position(int row, int column) {
  if (row < 1) row = 1;
  if (column < 1) column = 1;
  if (row > window_height() || column > window_width()) return;
  s.row = row;
  s.column = column;
}

void set_text_colour(int colour) {
  s.colour = static_cast<uint8_t>(colour & 31);
}

void set_background(int colour) {
  s.background = static_cast<uint8_t>(colour & 7);
}

void write_text(std::string_view utf8_text) {
  put_text<false>(utf8_text);
}

void write_at(int row, int column, std::string_view utf8_text, int text_colour, int background) {
  set_text_position(row, column);
  set_text_colour(text_colour);
  set_background(background);
  write_text(utf8_text);
}

void write_at(int row, int column, std::string_view utf8_text, ColourPair colours) {
  write_at(row, column, utf8_text, colours.text, colours.background);
}

void write_lines(int row, int column, std::span<const char* const> lines) {
  for (const char* line : lines) {
    set_text_position(row++, column);
    write_text(line);
  }
}

void write_characters_only(std::string_view utf8_text) {
  put_text<true>(utf8_text);
}

void set_text_window(int top, int left, int bottom, int right) {
  if (top < 1 || left < 1 || bottom > screen_rows || right > screen_columns || top > bottom ||
      left > right) {
    return;
  }
  s.window = TextWindow{top, left, bottom, right};
  s.row = 1;
  s.column = 1;
}

void reset_text_window() {
  set_text_window(1, 1, screen_rows, screen_columns);
}

void draw_box(int top, int bottom, int left, int right, int text_colour, int background) {
  int width = right - left;
  uint8_t old_colour = s.colour;
  uint8_t old_background = s.background;
  set_background(background);
  set_text_colour(text_colour);
  set_text_position(top, left);
  put_character(U'┌');
  write_repeated(U'─', width - 1);
  put_character(U'┐');
  for (int row = top + 1; row < bottom; ++row) {
    set_text_position(row, left);
    put_character(U'│');
    write_repeated(U' ', width - 1);
    put_character(U'│');
  }
  set_text_position(bottom, left);
  put_character(U'└');
  write_repeated(U'─', width - 1);
  put_character(U'┘');
  set_text_colour(0);
  for (int row = top + 1; row <= bottom; ++row) {
    set_text_position(row, right + 1);
    write_repeated(U'█', 2);
  }
  set_text_position(bottom + 1, left + 2);
  write_repeated(U'█', width + 1);
  s.colour = old_colour;
  s.background = old_background;
}

void draw_box(int top, int bottom, int left, int right, ColourPair colours) {
  draw_box(top, bottom, left, right, colours.text, colours.background);
}

void write_line(std::string_view utf8_text, int row, int alignment, ColourPair colours) {
  write_line(utf8_text, row, alignment, colours.text, colours.background);
}

void write_line(std::string_view utf8_text, int row, int alignment, int text_colour,
                int background) {
  int length = character_count(utf8_text);
  int column = alignment == 1 ? (80 - length) / 2 : alignment == 2 ? 80 - length : 1;
  uint8_t old_colour = s.colour;
  uint8_t old_background = s.background;
  set_text_position(row, column);
  set_text_colour(text_colour);
  set_background(background);
  write_text(utf8_text);
  s.colour = old_colour;
  s.background = old_background;
}

namespace {
constexpr int framed_line_room = 56;  // columns 12 to 67, inside the frame

// The byte offset after the first count characters of text (its size if shorter).
std::size_t offset_after_characters(std::string_view text, int count) {
  std::size_t i = 0;
  for (int n = 0; n < count && i < text.size(); ++n) next_code_point(text, i);
  return i;
}

// A line too long for the frame is broken at its last blank that leaves the piece
// inside the frame; a word longer than the frame is broken where the frame ends.
std::vector<std::string_view> pieces_inside_frame(std::string_view line) {
  std::vector<std::string_view> pieces;
  while (character_count(line) > framed_line_room) {
    std::size_t limit = offset_after_characters(line, framed_line_room);
    std::size_t blank = line.find_last_of(' ', limit);
    std::size_t end = blank != std::string_view::npos && blank > 0 ? blank : limit;
    std::string_view piece = line.substr(0, end);
    pieces.push_back(piece.substr(0, piece.find_last_not_of(' ') + 1));
    line.remove_prefix(end);
    line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
  }
  pieces.push_back(line);
  return pieces;
}
}  // namespace

void draw_framed_lines(int top, std::initializer_list<std::string_view> lines, int text_colour) {
  std::vector<std::string_view> pieces;
  for (std::string_view line : lines) {
    for (std::string_view piece : pieces_inside_frame(line)) pieces.push_back(piece);
  }
  draw_box(top, top + static_cast<int>(pieces.size()) + 1, 11, 68, yellow, grey);
  int row = top + 1;
  for (std::string_view piece : pieces) write_line(piece, row++, 1, text_colour, grey);
}

void present_now() {
  console().present();
}

void show_return_banner() {
  set_text_position(24, 24);
  set_text_colour(15);
  set_background(0);
  write_text(return_banner_text);
  set_background(1);
}

void show_cursor(int row, int column, bool block) {
  set_text_position(row, column);
  s.cursor_shape = block ? CursorShape::block : CursorShape::underline;
  s.cursor_visible = true;
}

void hide_cursor() {
  s.cursor_visible = false;
}

namespace {
// The typed line, or nothing when Esc ends it and esc_ends is set.
std::optional<std::string> typed_line(int max_chars, bool esc_ends) {
  std::string text;
  bool was_visible = s.cursor_visible;
  s.cursor_visible = true;
  for (;;) {
    uint16_t key = read_key();
    char c = static_cast<char>(key & 0xFF);
    if (c == '\r') break;
    if (esc_ends && key == keys::esc) {
      s.cursor_visible = was_visible;
      return std::nullopt;
    }
    if (c == '\b') {
      if (!text.empty()) {
        text.pop_back();
        --s.column;
        window_cell(s.row, s.column) = blank_cell();
      }
    } else if (c >= 32 && c <= 126) {
      if (static_cast<int>(text.size()) < max_chars && s.column <= window_width()) {
        text += c;
        put_character(static_cast<char32_t>(c));
      } else {
        ring_bell();
      }
    }
  }
  s.cursor_visible = was_visible;
  return text;
}

long whole_number_of(const std::string& text, bool& is_number) {
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  is_number = end != text.c_str();
  return value;
}
}  // namespace

std::string read_typed_line(int max_chars) {
  return *typed_line(max_chars, false);
}

namespace {
// A decimal number begins with digits or a point, after blanks and a sign; this
// keeps "inf", "nan" and the like out of the numbers typed at a prompt.
bool begins_with_decimal_number(const std::string& text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return false;
  if (text[i] == '-' || text[i] == '+') ++i;
  if (i < text.size() && text[i] == '.') ++i;
  return i < text.size() && text[i] >= '0' && text[i] <= '9';
}
}  // namespace

bool read_typed_number(int max_chars, double& value) {
  std::string text = read_typed_line(max_chars);
  if (!begins_with_decimal_number(text)) return false;
  value = std::strtod(text.c_str(), nullptr);
  return std::isfinite(value);
}

TypedWholeNumber read_typed_whole_number_or_esc(int max_chars) {
  std::optional<std::string> text = typed_line(max_chars, true);
  if (!text) return {true, false, 0};
  TypedWholeNumber typed;
  typed.value = whole_number_of(*text, typed.is_number);
  return typed;
}
