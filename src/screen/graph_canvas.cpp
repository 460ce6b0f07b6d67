// The graph's pixel canvas and how the 80 x 25 text screen presents it: text cells
// as text, every other 8 x 14 block as a Braille pattern of 2 x 4 dots.
#include "screen/graph_canvas.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include "screen/colours.h"
#include "screen/text_screen.h"
#include "text/utf8.h"

namespace {
constexpr char32_t braille_blank = 0x2800;

// Braille dot bits by dot row (0-3, top down) and dot column (0 left, 1 right).
constexpr uint8_t braille_dots[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

// When several colours light one cell, the first of these it holds colours the
// pattern: the curves (white, yellow) before the lines under them, the dark grey
// grid last of all.
constexpr uint8_t colour_precedence[] = {15, 14, 13, 12, 11, 10, 9, 7, 6, 5, 4, 3, 2, 1, 8};

// Each colour's place in that order, black and any colour not listed last.
constexpr std::array<uint8_t, 16> precedence_by_colour = [] {
  std::array<uint8_t, 16> places{};
  places.fill(static_cast<uint8_t>(std::size(colour_precedence)));
  for (uint8_t place = 0; place < std::size(colour_precedence); ++place) {
    places[colour_precedence[place]] = place;
  }
  return places;
}();

bool on_canvas(int x, int y) {
  return x >= 0 && x < canvas_width && y >= 0 && y < canvas_height;
}

bool is_text_cell(int row, int column) {
  return row >= 1 && row <= canvas_rows && column >= 1 && column <= canvas_columns;
}

// A cell is 14 pixel rows high and has 4 dot rows, 3.5 pixel rows each: a pixel
// row belongs to the dot row whose band holds its top edge, which splits the
// cell 4, 3, 4, 3 from the top.
int dot_row_of(int pixel_row_in_cell) {
  return 2 * pixel_row_in_cell / 7;
}

void paint_cell_black(GraphCanvas& canvas, int row, int column) {
  int top = (row - 1) * canvas_cell_height;
  int left = (column - 1) * canvas_cell_width;
  for (int y = top; y < top + canvas_cell_height; ++y) {
    for (int x = left; x < left + canvas_cell_width; ++x) canvas.pixels[y][x] = black;
  }
}

// A cell's Braille pattern and the colour it is shown in: the colour of highest
// precedence among its pixels.
struct CellPattern {
  char32_t pattern = braille_blank;
  int colour = black;
};

CellPattern pattern_of_cell(const GraphCanvas& canvas, int row, int column) {
  static_assert(canvas_cell_width == sizeof(uint64_t) && black == 0);
  int top = (row - 1) * canvas_cell_height;
  int left = (column - 1) * canvas_cell_width;
  unsigned dots = 0;
  int best = black;
  for (int y = 0; y < canvas_cell_height; ++y) {
    const uint8_t* line = canvas.pixels[top + y].data() + left;
    uint64_t eight_pixels = 0;
    std::memcpy(&eight_pixels, line, sizeof eight_pixels);
    if (eight_pixels == 0) continue;
    for (int x = 0; x < canvas_cell_width; ++x) {
      int colour = line[x];
      if (colour == black) continue;
      dots |= braille_dots[dot_row_of(y)][x / 4];
      if (best == black || precedence_by_colour[colour] < precedence_by_colour[best]) {
        best = colour;
      }
    }
  }
  return {braille_blank + dots, best};
}
}  // namespace

void canvas_pixel(GraphCanvas& canvas, int x, int y, int colour) {
  if (on_canvas(x, y)) canvas.pixels[y][x] = static_cast<uint8_t>(colour & 15);
}

void canvas_line(GraphCanvas& canvas, int x0, int y0, int x1, int y1, int colour) {
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int step_x = x0 < x1 ? 1 : -1, step_y = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    canvas_pixel(canvas, x0, y0, colour);
    if (x0 == x1 && y0 == y1) return;
    int doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      x0 += step_x;
    }
    if (doubled <= dx) {
      error += dx;
      y0 += step_y;
    }
  }
}

void canvas_text(GraphCanvas& canvas, int row, int column, const std::string& text, int colour) {
  for (std::size_t i = 0; i < text.size(); ++column) {
    char32_t character = next_code_point(text, i);
    if (is_text_cell(row, column)) {
      paint_cell_black(canvas, row, column);
      canvas.text[row - 1][column - 1] = CanvasText{character, static_cast<uint8_t>(colour & 15)};
    }
  }
}

int canvas_pixel_at(const GraphCanvas& canvas, int x, int y) {
  return on_canvas(x, y) ? canvas.pixels[y][x] : black;
}

const CanvasText& canvas_text_at(const GraphCanvas& canvas, int row, int column) {
  static const CanvasText no_text{};
  if (!is_text_cell(row, column)) return no_text;
  return canvas.text[row - 1][column - 1];
}

std::string canvas_text_string(const GraphCanvas& canvas, int row, int column, int count) {
  std::string text;
  for (int c = column; c < column + count; ++c) {
    char32_t character = canvas_text_at(canvas, row, c).character;
    append_utf8(text, character == 0 ? U' ' : character);
  }
  return text;
}

char32_t braille_of_cell(const GraphCanvas& canvas, int row, int column) {
  return pattern_of_cell(canvas, row, column).pattern;
}

void present_canvas(const GraphCanvas& canvas) {
  for (int row = 1; row <= canvas_rows; ++row) {
    for (int column = 1; column <= canvas_columns; ++column) {
      const CanvasText& text = canvas_text_at(canvas, row, column);
      Cell& cell = the_screen.cells[row - 1][column - 1];
      if (text.character != 0) {
        cell = Cell{text.character, text.colour, black};
        continue;
      }
      CellPattern shown = pattern_of_cell(canvas, row, column);
      if (shown.pattern == braille_blank) {
        cell = Cell{U' ', grey, black};
      } else {
        cell = Cell{shown.pattern, static_cast<uint8_t>(shown.colour), black};
      }
    }
  }
}
