// The program-wide text screen and the readings of it that tests and tools use.
#include "screen/text_screen.h"

TextScreen the_screen;

namespace {
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}
}  // namespace

const Cell& screen_cell(int row, int column) {
  return the_screen.cells[row - 1][column - 1];
}

std::string screen_text_at(int row, int column, int count) {
  std::string text;
  for (int c = column; c < column + count && c <= screen_columns; ++c) {
    append_utf8(text, screen_cell(row, c).character);
  }
  return text;
}

std::string screen_row_text(int row) {
  return screen_text_at(row, 1, screen_columns);
}
