// The 80 x 25 text screen that every screen draws into: cells of
// Unicode characters with PC text and background colours, the current position,
// colours, text window and the hardware cursor. Consoles present it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int screen_rows = 25;
constexpr int screen_columns = 80;

struct Cell {
  char32_t character = U' ';
  uint8_t colour = 7;      // 0-15, +16 blinks
  uint8_t background = 0;  // 0-7

  bool operator==(const Cell&) const = default;
};

struct TextWindow {
  int top = 1;
  int left = 1;
  int bottom = screen_rows;
  int right = screen_columns;
};

enum class CursorShape { underline, block };

struct TextScreen {
  std::array<std::array<Cell, screen_columns>, screen_rows> cells{};
  TextWindow window;
  int row = 1;     // within the window, 1-based
  int column = 1;  // within the window; one past the right edge until the next write wraps
  uint8_t colour = 7;
  uint8_t background = 0;
  bool cursor_visible = false;
  CursorShape cursor_shape = CursorShape::underline;
};

// The characters of one screen row (1-based) as UTF-8, for tests and tools.
std::string screen_row_text(const TextScreen& screen, int row);
// Characters of a row from a column, count cells, as UTF-8.
std::string text_on(const TextScreen& screen, int row, int column, int count);
const Cell& screen_cell(const TextScreen& screen, int row, int column);
