// Readings of a text screen for tests and fuzz targets: of a display's screen, or of
// one the scripted console recorded while the program waited for a key.
#pragma once

#include <string>

#include "screen/text_screen.h"
#include "text/utf8.h"

inline const Cell& screen_cell(const TextScreen& screen, int row, int column) {
  return screen.cells[row - 1][column - 1];
}

// The characters of a row from a column, count cells, as UTF-8.
inline std::string text_on(const TextScreen& screen, int row, int column, int count) {
  std::string text;
  for (int c = column; c < column + count && c <= screen_columns; ++c) {
    append_utf8(text, screen.cells[row - 1][c - 1].character);
  }
  return text;
}

// The characters of one screen row (1-based) as UTF-8.
inline std::string screen_row_text(const TextScreen& screen, int row) {
  return text_on(screen, row, 1, screen_columns);
}

inline const Cell& cell_at(const TextScreen& screen, int row, int column) {
  return screen.cells[row - 1][column - 1];
}

// The characters of a row from a column, count cells, as UTF-8.
inline std::string text_at(const TextScreen& screen, int row, int column, int count) {
  return text_on(screen, row, column, count);
}

inline std::string row_text(const TextScreen& screen, int row) {
  return text_at(screen, row, 1, screen_columns);
}

// Whether the text stands on the row from the column.
inline bool shows(const TextScreen& screen, int row, int column, const std::string& text) {
  return text_at(screen, row, column, screen_columns - column + 1).starts_with(text);
}

// Whether the text stands anywhere on the row.
inline bool row_shows(const TextScreen& screen, int row, const std::string& text) {
  return row_text(screen, row).find(text) != std::string::npos;
}
