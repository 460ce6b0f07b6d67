// The Graphs command: path and drop in the upper panel, wind drift to both sides in
// the lower one, over the ten steps of the main table, with grid, legend, the zero
// line and the point-blank marker, drawn on the graph canvas.
#include "calculators/trajectory_graph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/load_state.h"
#include "engine/readings.h"
#include "engine/trajectory.h"
#include "screen/colours.h"
#include "screen/console.h"
#include "screen/graph_canvas.h"
#include "screen/screen_kit.h"
#include "screen/text_screen.h"
#include "text/code_page_437.h"

namespace {

constexpr int top = 40;
constexpr int bottom = 320;
constexpr int first_range_line_bottom = 300;
constexpr int sight_line = 60;
constexpr int drift_line = 270;
constexpr int separator = 202;
constexpr int pixels_per_inch = 2;
constexpr int grid_left = 128;
constexpr int range_line_spacing = 64;
constexpr double point_blank_limit = -5.0;  // inches below the line of sight

struct CanvasLine {
  PixelPoint from, to;
  PcColour colour;
};

struct CanvasWord {
  ScreenPoint start;
  const char* text;
  PcColour colour;
};

constexpr CanvasLine frame_lines[] = {
    {{0, top}, {0, bottom}, white},
    {{0, separator}, {canvas_width, separator}, white},
    {{0, sight_line}, {canvas_width, sight_line}, red},
    {{0, drift_line}, {canvas_width, drift_line}, red},
};

constexpr CanvasLine legend_lines[] = {
    {{10, 133}, {60, 133}, grey},
    {{10, 160}, {60, 160}, yellow},
    {{10, 285}, {60, 285}, yellow},
    {{10, 313}, {60, 313}, grey},
};

constexpr CanvasWord fixed_words[] = {
    {{10, 10}, "PATH", white},
    {{12, 10}, "DROP", white},
    {{21, 10}, "LEFT", white},
    {{23, 10}, "RIGHT", white},
    {{1, 28}, "PATH, DROP and WIND DRIFT", white},
    {{2, 10}, "Range lines @     yards", cyan},
    {{2, 40}, "Drop lines @ 10\", drift @ 5\"", cyan},
};

const char* const zero_caption = "Zero:     yards";
const char* const point_blank_caption = "PBR:     yards";
constexpr int zero_value_offset = 6;  // columns from the caption to the typed zero range
constexpr int point_blank_value_offset = 5;

constexpr int step_text_row = 2, step_text_column = 25;
constexpr int zero_caption_row = 14;
constexpr int point_blank_caption_row = 10;
constexpr int banner_row = 25, banner_column = 24;

// What the curves are computed from: the graph's own form of the trajectory model.
struct GraphModel {
  double k;         // retardation per foot
  double velocity;  // launch velocity, ft/s
  double zero_range;
  double zero_drop;
  double sight_height;
  double hill_cosine;
  double crosswind;  // inches per second across the bore
  int span;          // yards across the canvas: ten steps
  bool sighted_in;   // a zero range other than 0 whose drop is a number
};

struct GraphPoint {
  double drop, path, drift;
};

// A computed coordinate truncated toward zero, or false when it is no number or so
// far off the canvas that it cannot be one of its pixels.
bool whole_pixel(double value, int& pixel) {
  if (!std::isfinite(value) || std::abs(value) > 100000) return false;
  pixel = static_cast<int>(value);
  return true;
}

// Keeps a caption of the given length whole on the screen.
int caption_column(int column, const char* caption) {
  int last_start = canvas_columns + 1 - static_cast<int>(std::string(caption).size());
  return std::clamp(column, 1, last_start);
}

// The typed muzzle velocity, not the corrected one, chooses the coefficient.
double graph_coefficient(const LoadSlot& load) {
  return chosen_coefficient(load.corrected_bc, field_whole(load.text.muzzle_velocity) <= 2600);
}

GraphModel graph_model(const LoadSlot& load) {
  GraphModel m{};
  m.k = graph_coefficient(load);
  m.velocity = load.corrected_velocity;
  m.zero_range = load.zero_range;
  m.sight_height = load.sight_height;
  m.hill_cosine = hill_cosine(load);
  m.crosswind = crosswind_speed(load.wind_speed, load.wind_angle);
  m.span = 10 * load.step_distance;
  m.zero_drop = flight_at(m.k, m.velocity, m.zero_range).drop;
  m.sighted_in = m.zero_range != 0 && std::isfinite(m.zero_range) && std::isfinite(m.zero_drop);
  return m;
}

// The path tilts by the load's hill angle.
GraphPoint point_at(const GraphModel& m, double x) {
  Flight flight = flight_at(m.k, m.velocity, x);
  GraphPoint p{};
  p.drop = flight.drop;
  p.path = m.sighted_in ? sighted_path(flight.drop, m.hill_cosine, m.sight_height, x, m.zero_range,
                                       m.zero_drop)
                        : std::numeric_limits<double>::quiet_NaN();
  p.drift = drift_in_crosswind(m.crosswind, m.velocity, x, flight.time);
  return p;
}

void draw_line(GraphCanvas& canvas, const CanvasLine& line) {
  canvas_line(canvas, line.from, line.to, line.colour);
}

void draw_grid(GraphCanvas& canvas) {
  for (int k = 1; k <= 10; ++k) {
    int x = range_line_spacing * k;
    canvas_line(canvas, {x, top}, {x, k == 1 ? first_range_line_bottom : bottom}, dark_grey);
  }
  for (int inches = 10; inches <= 70; inches += 10) {
    int y = sight_line + pixels_per_inch * inches;
    canvas_line(canvas, {grid_left, y}, {canvas_width, y}, dark_grey);
  }
  for (int inches = 5; inches <= 25; inches += 5) {
    for (int y : {drift_line - pixels_per_inch * inches, drift_line + pixels_per_inch * inches}) {
      canvas_line(canvas, {grid_left, y}, {canvas_width, y}, dark_grey);
    }
  }
}

// The zero line's column, false when there is no span to place it in. A zero
// beyond the plot keeps its line just off the canvas and its caption at the edge.
bool zero_line_x(const GraphModel& m, int& x) {
  if (m.span <= 0) return false;
  double column = canvas_width * m.zero_range / m.span;
  return whole_pixel(std::clamp(column, -1.0, canvas_width + 1.0), x);
}

void draw_zero_caption(GraphCanvas& canvas, int zero_x, const LoadSlot& load) {
  int column = caption_column(canvas_columns * zero_x / canvas_width - 5, zero_caption);
  canvas_text(canvas, {zero_caption_row, column}, zero_caption, yellow);
  canvas_text(canvas, {zero_caption_row, column + zero_value_offset},
              shown_text(load.text.zero_range), yellow);
}

void draw_frame(GraphCanvas& canvas, const GraphModel& m, const LoadSlot& load) {
  for (const CanvasLine& line : frame_lines) draw_line(canvas, line);
  draw_grid(canvas);
  int zero_x = 0;
  bool has_zero_line = zero_line_x(m, zero_x);
  if (has_zero_line) canvas_line(canvas, {zero_x, top}, {zero_x, bottom}, light_red);
  for (const CanvasLine& line : legend_lines) draw_line(canvas, line);
  for (const CanvasWord& word : fixed_words) {
    canvas_text(canvas, word.start, word.text, word.colour);
  }
  if (has_zero_line) draw_zero_caption(canvas, zero_x, load);
  canvas_text(canvas, {step_text_row, step_text_column}, shown_text(load.text.step_distance), cyan);
}

void plot_point(GraphCanvas& canvas, const GraphPoint& p, int px) {
  int y = 0;
  if (whole_pixel(sight_line - pixels_per_inch * p.path, y)) canvas_pixel(canvas, {px, y}, white);
  if (whole_pixel(sight_line - pixels_per_inch * p.drop, y)) canvas_pixel(canvas, {px, y}, yellow);
  int drift_inches = 0;
  if (whole_pixel(p.drift, drift_inches)) {
    canvas_pixel(canvas, {px, drift_line + pixels_per_inch * drift_inches}, white);
    canvas_pixel(canvas, {px, drift_line - pixels_per_inch * drift_inches}, yellow);
  }
}

// The four curves on the picture, drawn through the points untruncated.
struct CurvePens {
  CurvePen path{white}, drop{yellow}, drift_right{white}, drift_left{yellow};
};

void draw_curves_to(GraphCanvas& canvas, CurvePens& pens, const GraphPoint& p, double x) {
  curve_to(canvas, pens.path, x, sight_line - pixels_per_inch * p.path);
  curve_to(canvas, pens.drop, x, sight_line - pixels_per_inch * p.drop);
  curve_to(canvas, pens.drift_right, x, drift_line + pixels_per_inch * p.drift);
  curve_to(canvas, pens.drift_left, x, drift_line - pixels_per_inch * p.drift);
}

// A range of -1 (the path already 5 inches low at the muzzle) is no point-blank range.
void draw_point_blank_marker(GraphCanvas& canvas, const GraphModel& m, int first_low_range) {
  int range = first_low_range - 1;
  int x = 0;
  if (range < 0 || !whole_pixel(range / static_cast<double>(m.span) * canvas_width, x)) return;
  canvas_line(canvas, {x, top}, {x, bottom}, yellow);
  int column = static_cast<int>(static_cast<double>(canvas_columns) * range / m.span - 5);
  column = caption_column(column, point_blank_caption);
  canvas_text(canvas, {point_blank_caption_row, column}, point_blank_caption, yellow);
  canvas_text(canvas, {point_blank_caption_row, column + point_blank_value_offset},
              format_text("%d", range), yellow);
}

void draw_trajectory(GraphCanvas& canvas, const GraphModel& m) {
  int first_low_range = -1;
  CurvePens pens;
  for (int x = 0; x <= m.span; x += 2) {
    GraphPoint p = point_at(m, x);
    double column = static_cast<double>(canvas_width) * x / m.span;
    int px = 0;
    if (whole_pixel(column, px)) plot_point(canvas, p, px);
    draw_curves_to(canvas, pens, p, column);
    if (first_low_range < 0 && p.path < point_blank_limit) first_low_range = x;
  }
  if (first_low_range >= 0) draw_point_blank_marker(canvas, m, first_low_range);
}

// Over the pixels the screen holds only the canvas's texts, each in its cell.
void present_canvas_texts(Display& display, const GraphCanvas& canvas) {
  for (int row = 1; row <= canvas_rows; ++row) {
    for (int column = 1; column <= canvas_columns; ++column) {
      const CanvasText& text = canvas_text_at(canvas, row, column);
      display.screen.cells[row - 1][column - 1] =
          text.character != 0 ? Cell{text.character, text.colour, black} : Cell{U' ', grey, black};
    }
  }
}

// The picture under the canvas's texts where the console shows pixels, else the canvas
// as Braille.
void present_graph(Display& display, const GraphCanvas& canvas) {
  const GraphPicture& picture = canvas.picture;
  if (picture.width > 0 &&
      display.console.show_pixels(picture.pixels.data(), picture.width, picture.height)) {
    present_canvas_texts(display, canvas);
  } else {
    present_canvas(display, canvas);
  }
}

// The picture is drawn beside the canvas at the size of the pixels the console shows;
// on a console without colours its lines are told apart by their styles.
void enter_graphics_mode(Display& display, GraphCanvas& canvas) {
  PixelArea area = display.console.pixel_area();
  clear_canvas(canvas, area.width, area.height, !display.console.shows_colours());
  hide_cursor(display);
}

void return_to_text_mode(Display& display) {
  display.console.hide_pixels();
  set_colours(display, colour_roles::body);
  clear_screen(display);
}
}  // namespace

void show_graph(Display& display, LoadSlot& load, GraphCanvas& canvas) {
  enter_graphics_mode(display, canvas);
  GraphModel model = graph_model(load);
  load.zero_drop = model.zero_drop;
  draw_frame(canvas, model, load);
  if (model.span > 0 && load_can_fly(load)) draw_trajectory(canvas, model);
  canvas_text(canvas, {banner_row, banner_column}, return_banner_text, cyan);
  present_graph(display, canvas);
  pause_seconds(display, 1);
  read_key(display);
  return_to_text_mode(display);
}
