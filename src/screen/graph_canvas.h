// The graphics screen of the trajectory graph: 640 x 350 pixels of the 16 PC colours
// with text in 8 x 14-pixel cells, and its presentation on the 80 x 25 text screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int canvas_width = 640;
constexpr int canvas_height = 350;
constexpr int canvas_cell_width = 8;
constexpr int canvas_cell_height = 14;
constexpr int canvas_rows = canvas_height / canvas_cell_height;   // 25
constexpr int canvas_columns = canvas_width / canvas_cell_width;  // 80

// A character written in a text cell; character 0 means the cell holds no text.
struct CanvasText {
  char32_t character = 0;
  uint8_t colour = 0;
};

struct GraphCanvas {
  std::array<std::array<uint8_t, canvas_width>, canvas_height> pixels{};  // 0 is black
  std::array<std::array<CanvasText, canvas_columns>, canvas_rows> text{};
};

// Points outside the canvas are left out; nothing wraps.
void canvas_pixel(GraphCanvas& canvas, int x, int y, int colour);
// Both end points included.
void canvas_line(GraphCanvas& canvas, int x0, int y0, int x1, int y1, int colour);
// UTF-8 text at a text row and column (1-based), one cell per character, painting each cell's
// pixels black as the adapter does; characters beyond the last column are cut off.
void canvas_text(GraphCanvas& canvas, int row, int column, const std::string& text, int colour);

int canvas_pixel_at(const GraphCanvas& canvas, int x, int y);  // 0 outside the canvas
const CanvasText& canvas_text_at(const GraphCanvas& canvas, int row, int column);
// The text of one row from a column, count cells, with blanks where no text is.
std::string canvas_text_string(const GraphCanvas& canvas, int row, int column, int count);

// The canvas as the text screen shows it: a text cell shows its character, every
// other cell its 8 x 14 pixels as one Braille pattern on black.
char32_t braille_of_cell(const GraphCanvas& canvas, int row, int column);
void present_canvas(const GraphCanvas& canvas);
