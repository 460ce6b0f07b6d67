// The graphics screen of the trajectory graph: 640 x 350 pixels of the 16 PC colours
// with text in 8 x 14-pixel cells, and its presentation on the 80 x 25 text screen;
// beside it the same drawing on a picture of the terminal's own pixel size.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "screen/colours.h"
#include "screen/display.h"

constexpr int canvas_width = 640;
constexpr int canvas_height = 350;
constexpr int canvas_cell_width = 8;
constexpr int canvas_cell_height = 14;
constexpr int canvas_rows = canvas_height / canvas_cell_height;   // 25
constexpr int canvas_columns = canvas_width / canvas_cell_width;  // 80

// A pixel of the canvas: x across from the left edge, y down from the top, both from 0.
struct PixelPoint {
  int x;
  int y;
};

// A character written in a text cell; character 0 means the cell holds no text.
struct CanvasText {
  char32_t character = 0;
  uint8_t colour = 0;
};

// The canvas drawn again at another size (80 x 25 cells of the terminal's pixels):
// coordinates are the canvas's scaled, every line at least one pixel wide.
struct GraphPicture {
  int width = 0, height = 0;  // 0 when no picture is drawn
  std::vector<uint8_t> pixels;
};

struct GraphCanvas {
  std::array<std::array<uint8_t, canvas_width>, canvas_height> pixels{};  // 0 is black
  std::array<std::array<CanvasText, canvas_columns>, canvas_rows> text{};
  GraphPicture picture;
  // For a screen without colours: what each colour stands for is told by a line style
  // instead (see line_style_of), and everything is drawn in white but the dark grey grid.
  bool styled = false;
};

// How a line of a colour is drawn on a canvas without colours: white lines and curves
// (and the grey of their legend) solid, yellow ones dashed, the dark grey grid dotted,
// the red zero lines dash-dotted. The pattern runs along x for lines across and for
// curves, along y for lines up and down, in steps the size of the Braille dots.
enum class LineStyle { solid, dashed, dotted, dash_dot };
LineStyle line_style_of(PcColour colour);

// All pixels black, no text; a black picture of width x height pixels beside the canvas,
// or none when they are 0; styled as asked.
void clear_canvas(GraphCanvas& canvas, int picture_width, int picture_height, bool styled);
// A pixel of the canvas alone (a point of a curve, its style running along x); points
// outside it are left out, nothing wraps.
void canvas_pixel(GraphCanvas& canvas, PixelPoint pixel, PcColour colour);
// Both end points included, on the canvas and the picture.
void canvas_line(GraphCanvas& canvas, PixelPoint from, PixelPoint to, PcColour colour);
// UTF-8 text from a text cell (row and column from 1), one cell per character, painting
// each cell's pixels black as the adapter does (the picture's cell too); characters
// beyond the last column are cut off.
void canvas_text(GraphCanvas& canvas, ScreenPoint start, const std::string& text, PcColour colour);

// A curve on the picture alone, through points in canvas coordinates (not truncated):
// each point is joined to the one before; a point that is no number lifts the pen.
struct CurvePen {
  PcColour colour = black;
  bool down = false;
  double x = 0, y = 0;
};
void curve_to(GraphCanvas& canvas, CurvePen& pen, double x, double y);

const CanvasText& canvas_text_at(const GraphCanvas& canvas, int row, int column);

// The canvas as the text screen shows it: a text cell shows its character, every
// other cell its 8 x 14 pixels as one Braille pattern on black.
void present_canvas(Display& display, const GraphCanvas& canvas);
