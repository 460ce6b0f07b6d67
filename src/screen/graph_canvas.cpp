// The graph's pixel canvas and how the 80 x 25 text screen presents it: text cells
// as text, every other 8 x 14 block as a Braille pattern of 2 x 4 dots; and the same
// drawing on a picture of the terminal's pixels.
#include "screen/graph_canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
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

constexpr std::array<LineStyle, 16> line_styles = [] {
  std::array<LineStyle, 16> styles{};
  styles.fill(LineStyle::solid);
  styles[yellow] = LineStyle::dashed;
  styles[dark_grey] = LineStyle::dotted;
  styles[red] = LineStyle::dash_dot;
  styles[light_red] = LineStyle::dash_dot;
  return styles;
}();

// Where a styled line is drawn: cells is the position along it in text cells (8 canvas
// pixels across, 14 down), and a dot is one Braille dot long: half a cell across, a
// quarter down. Dashes are two cells with a gap of one; dots one every two cells; a
// dash and a dot, with gaps of a cell, every five cells.
struct LinePattern {
  LineStyle style = LineStyle::solid;
  bool across = true;
};

bool pattern_draws(const LinePattern& pattern, double cells) {
  double dot = pattern.across ? 0.5 : 0.25;
  switch (pattern.style) {
    case LineStyle::solid:
      return true;
    case LineStyle::dashed:
      return std::fmod(cells, 3.0) < 2.0;
    case LineStyle::dotted:
      return std::fmod(cells, 2.0) < dot;
    case LineStyle::dash_dot: {
      double place = std::fmod(cells, 5.0);
      return place < 2.0 || (place >= 3.0 && place < 3.0 + dot);
    }
  }
  return true;
}

// Canvas coordinates in cells along a line.
double cells_along(const LinePattern& pattern, double x, double y) {
  return pattern.across ? x / canvas_cell_width : y / canvas_cell_height;
}

LinePattern pattern_of(const GraphCanvas& canvas, PcColour colour, bool across) {
  return {canvas.styled ? line_style_of(colour) : LineStyle::solid, across};
}

// Without colours everything is white but the grid, a shade darker to keep it behind.
PcColour colour_drawn(const GraphCanvas& canvas, PcColour colour) {
  return canvas.styled && colour != dark_grey ? white : colour;
}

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

// The picture: a canvas pixel (x, y) covers [x, x + 1) x [y, y + 1) of the canvas, and
// the picture stretches the canvas over its own width and height.
double scale_x_of(const GraphPicture& picture) {
  return picture.width / static_cast<double>(canvas_width);
}

double scale_y_of(const GraphPicture& picture) {
  return picture.height / static_cast<double>(canvas_height);
}

// A canvas line's width on the picture: its pixel scaled and rounded, at least one.
int line_thickness(double scale) {
  return std::max(1, static_cast<int>(std::lround(scale)));
}

// Right and bottom excluded; clipped to the picture.
void fill_picture(GraphPicture& picture, int left, int top, int right, int bottom, int colour) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, picture.width);
  bottom = std::min(bottom, picture.height);
  for (int y = top; y < bottom; ++y) {
    uint8_t* row = picture.pixels.data() + static_cast<std::ptrdiff_t>(y) * picture.width;
    std::fill(row + left, row + std::max(left, right), static_cast<uint8_t>(colour & 15));
  }
}

// Picture pixels [first, end) along a line.
struct PictureSpan {
  int first, end;
};

// The canvas pixels from and to, both included, along a line: never less than one pixel.
PictureSpan span_along(int from, int to, double scale) {
  int first = static_cast<int>(std::floor(std::min(from, to) * scale));
  int end = static_cast<int>(std::ceil((std::max(from, to) + 1) * scale));
  return {first, std::max(end, first + 1)};
}

// Across a line: its thickness, centred where the canvas pixel's centre falls.
PictureSpan span_across(int at, double scale) {
  int thickness = line_thickness(scale);
  int first = static_cast<int>(std::lround((at + 0.5) * scale - thickness / 2.0));
  return {first, first + thickness};
}

// Cuts the segment to the box [low, high] in x and y; false when nothing is left.
bool clip_segment(double& x0, double& y0, double& x1, double& y1, double low_x, double low_y,
                  double high_x, double high_y) {
  double enter = 0, leave = 1;
  double dx = x1 - x0, dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - low_x, high_x - x0, y0 - low_y, high_y - y0};
  for (int side = 0; side < 4; ++side) {
    if (p[side] == 0) {
      if (q[side] < 0) return false;
      continue;
    }
    double t = q[side] / p[side];
    if (p[side] < 0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
  }
  if (enter > leave) return false;
  x1 = x0 + leave * dx;
  y1 = y0 + leave * dy;
  x0 += enter * dx;
  y0 += enter * dy;
  return true;
}

// A segment between two points in picture pixels, drawn with a square pen as thick as
// a canvas pixel on the picture, in steps of at most one pixel, where the pattern draws.
void picture_segment(GraphPicture& picture, double x0, double y0, double x1, double y1, int colour,
                     const LinePattern& pattern) {
  int thickness = line_thickness(std::min(scale_x_of(picture), scale_y_of(picture)));
  if (!std::isfinite(x0 + y0 + x1 + y1) ||
      !clip_segment(x0, y0, x1, y1, -thickness, -thickness, picture.width + thickness,
                    picture.height + thickness)) {
    return;
  }
  int steps = static_cast<int>(std::ceil(std::max(std::abs(x1 - x0), std::abs(y1 - y0))));
  double reach = (thickness - 1) / 2.0;
  for (int step = 0; step <= steps; ++step) {
    double along = steps == 0 ? 0 : static_cast<double>(step) / steps;
    double x = x0 + along * (x1 - x0), y = y0 + along * (y1 - y0);
    if (!pattern_draws(pattern,
                       cells_along(pattern, x / scale_x_of(picture), y / scale_y_of(picture)))) {
      continue;
    }
    int left = static_cast<int>(std::floor(x - reach));
    int top = static_cast<int>(std::floor(y - reach));
    fill_picture(picture, left, top, left + thickness, top + thickness, colour);
  }
}

// A line across or up and down, its pattern drawn one picture pixel at a time along it.
void picture_straight_line(GraphPicture& picture, PictureSpan columns, PictureSpan rows, int colour,
                           const LinePattern& pattern) {
  if (pattern.style == LineStyle::solid) {
    fill_picture(picture, columns.first, rows.first, columns.end, rows.end, colour);
    return;
  }
  PictureSpan along = pattern.across ? columns : rows;
  double scale = pattern.across ? scale_x_of(picture) : scale_y_of(picture);
  for (int at = along.first; at < along.end; ++at) {
    double canvas_at = (at + 0.5) / scale;
    if (!pattern_draws(pattern, cells_along(pattern, canvas_at, canvas_at))) continue;
    if (pattern.across) {
      fill_picture(picture, at, rows.first, at + 1, rows.end, colour);
    } else {
      fill_picture(picture, columns.first, at, columns.end, at + 1, colour);
    }
  }
}

void picture_line(GraphPicture& picture, int x0, int y0, int x1, int y1, int colour,
                  const LinePattern& pattern) {
  double scale_x = scale_x_of(picture), scale_y = scale_y_of(picture);
  if (x0 == x1 || y0 == y1) {
    PictureSpan columns = x0 == x1 ? span_across(x0, scale_x) : span_along(x0, x1, scale_x);
    PictureSpan rows = y0 == y1 ? span_across(y0, scale_y) : span_along(y0, y1, scale_y);
    picture_straight_line(picture, columns, rows, colour, pattern);
    return;
  }
  picture_segment(picture, (x0 + 0.5) * scale_x, (y0 + 0.5) * scale_y, (x1 + 0.5) * scale_x,
                  (y1 + 0.5) * scale_y, colour, pattern);
}

void paint_picture_cell_black(GraphPicture& picture, int row, int column) {
  double scale_x = scale_x_of(picture), scale_y = scale_y_of(picture);
  auto at = [](double position) { return static_cast<int>(std::lround(position)); };
  fill_picture(picture, at((column - 1) * canvas_cell_width * scale_x),
               at((row - 1) * canvas_cell_height * scale_y),
               at(column * canvas_cell_width * scale_x), at(row * canvas_cell_height * scale_y),
               black);
}

bool has_picture(const GraphPicture& picture) {
  return picture.width > 0 && picture.height > 0;
}
}  // namespace

LineStyle line_style_of(PcColour colour) {
  return line_styles[colour & 15];
}

void clear_canvas(GraphCanvas& canvas, int picture_width, int picture_height, bool styled) {
  canvas = GraphCanvas{};
  canvas.styled = styled;
  if (picture_width > 0 && picture_height > 0) {
    canvas.picture.width = picture_width;
    canvas.picture.height = picture_height;
    canvas.picture.pixels.assign(static_cast<std::size_t>(picture_width) * picture_height, black);
  }
}

void canvas_pixel(GraphCanvas& canvas, PixelPoint pixel, PcColour colour) {
  auto [x, y] = pixel;
  if (!on_canvas(x, y)) return;
  LinePattern pattern = pattern_of(canvas, colour, true);
  if (!pattern_draws(pattern, cells_along(pattern, x, y))) return;
  canvas.pixels[y][x] = static_cast<uint8_t>(colour_drawn(canvas, colour) & 15);
}

void canvas_line(GraphCanvas& canvas, PixelPoint from, PixelPoint to, PcColour colour) {
  auto [x0, y0] = from;
  auto [x1, y1] = to;
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  LinePattern pattern = pattern_of(canvas, colour, dx >= -dy);
  int shown = colour_drawn(canvas, colour);
  if (has_picture(canvas.picture)) picture_line(canvas.picture, x0, y0, x1, y1, shown, pattern);
  int step_x = x0 < x1 ? 1 : -1, step_y = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    if (on_canvas(x0, y0) && pattern_draws(pattern, cells_along(pattern, x0, y0))) {
      canvas.pixels[y0][x0] = static_cast<uint8_t>(shown & 15);
    }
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

void canvas_text(GraphCanvas& canvas, ScreenPoint start, const std::string& text, PcColour colour) {
  int row = start.row;
  int column = start.column;
  for (std::size_t i = 0; i < text.size(); ++column) {
    char32_t character = next_code_point(text, i);
    if (is_text_cell(row, column)) {
      paint_cell_black(canvas, row, column);
      if (has_picture(canvas.picture)) paint_picture_cell_black(canvas.picture, row, column);
      canvas.text[row - 1][column - 1] = CanvasText{character, static_cast<uint8_t>(colour & 15)};
    }
  }
}

void curve_to(GraphCanvas& canvas, CurvePen& pen, double x, double y) {
  GraphPicture& picture = canvas.picture;
  if (!has_picture(picture)) return;
  if (!std::isfinite(x) || !std::isfinite(y)) {
    pen.down = false;
    return;
  }
  // A point stays inside the canvas pixel it would light there.
  double scale_x = scale_x_of(picture), scale_y = scale_y_of(picture);
  double from_x = pen.down ? pen.x : x, from_y = pen.down ? pen.y : y;
  picture_segment(picture, from_x * scale_x, from_y * scale_y, x * scale_x, y * scale_y,
                  colour_drawn(canvas, pen.colour), pattern_of(canvas, pen.colour, true));
  pen.down = true;
  pen.x = x;
  pen.y = y;
}

const CanvasText& canvas_text_at(const GraphCanvas& canvas, int row, int column) {
  static const CanvasText no_text{};
  if (!is_text_cell(row, column)) return no_text;
  return canvas.text[row - 1][column - 1];
}

void present_canvas(Display& display, const GraphCanvas& canvas) {
  for (int row = 1; row <= canvas_rows; ++row) {
    for (int column = 1; column <= canvas_columns; ++column) {
      const CanvasText& text = canvas_text_at(canvas, row, column);
      Cell& cell = display.screen.cells[row - 1][column - 1];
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
