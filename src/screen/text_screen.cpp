// The program-wide text screen and the readings of it that tests and tools use.
#include "screen/text_screen.h"

#include "text/utf8.h"

TextScreen the_screen;

const Cell& screen_cell(int row, int column) {
  return the_screen.cells[row - 1][column - 1];
}

std::string text_on(const TextScreen& screen, int row, int column, int count) {
  std::string text;
  for (int c = column; c < column + count && c <= screen_columns; ++c) {
    append_utf8(text, screen.cells[row - 1][c - 1].character);
  }
  return text;
}

std::string screen_text_at(int row, int column, int count) {
  return text_on(the_screen, row, column, count);
}

std::string screen_row_text(int row) {
  return screen_text_at(row, 1, screen_columns);
}
