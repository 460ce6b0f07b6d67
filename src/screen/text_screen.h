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

// A cell's place: its row and column, both from 1.
struct ScreenPoint {
  int row;
  int column;

  bool operator==(const ScreenPoint&) const = default;
};

// The cells from the top left corner to the bottom right one, both included. It is made
// only from its two corners, so that four loose numbers in some order cannot make one.
struct ScreenRectangle {
  constexpr ScreenRectangle(ScreenPoint top_left_corner, ScreenPoint bottom_right_corner)
      : top_left(top_left_corner), bottom_right(bottom_right_corner) {}

  ScreenPoint top_left;
  ScreenPoint bottom_right;

  constexpr int top() const { return top_left.row; }
  constexpr int left() const { return top_left.column; }
  constexpr int bottom() const { return bottom_right.row; }
  constexpr int right() const { return bottom_right.column; }
  constexpr int height() const { return bottom() - top() + 1; }
  constexpr int width() const { return right() - left() + 1; }
  bool operator==(const ScreenRectangle&) const = default;
};

inline constexpr ScreenRectangle whole_screen{{1, 1}, {screen_rows, screen_columns}};

enum class CursorShape { underline, block };

struct TextScreen {
  std::array<std::array<Cell, screen_columns>, screen_rows> cells{};
  ScreenRectangle window = whole_screen;  // where text is written and wraps
  int row = 1;                            // within the window, 1-based
  int column = 1;  // within the window; one past the right edge until the next write wraps
  uint8_t colour = 7;
  uint8_t background = 0;
  bool cursor_visible = false;
  CursorShape cursor_shape = CursorShape::underline;
};
