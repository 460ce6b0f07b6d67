// The readings of a text screen that tests and tools use.
#include "screen/text_screen.h"

#include "text/utf8.h"

const Cell& screen_cell(const TextScreen& screen, int row, int column) {
  return screen.cells[row - 1][column - 1];
}

std::string text_on(const TextScreen& screen, int row, int column, int count) {
  std::string text;
  for (int c = column; c < column + count && c <= screen_columns; ++c) {
    append_utf8(text, screen.cells[row - 1][c - 1].character);
  }
  return text;
}

std::string screen_row_text(const TextScreen& screen, int row) {
  return text_on(screen, row, 1, screen_columns);
}
