// The drag tables (the standard ones are compiled in from data/drag), the reading of a
// user's table, and the monotone cubic curve of drag coefficient by Mach number.
#include "engine/drag_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace {

constexpr DragPoint g1_points[] = {
#include "drag_g1.inc"
};
constexpr DragPoint g7_points[] = {
#include "drag_g7.inc"
};

int sign_of(double value) {
  return (value > 0) - (value < 0);
}

// The slope at an inner point: a weighted harmonic mean of the slopes on either side,
// flat where the table turns, so that the curve keeps the table's rises and falls.
double inner_slope(double h_before, double h_after, double before, double after) {
  if (sign_of(before) * sign_of(after) <= 0) return 0;
  double w_before = 2 * h_after + h_before;
  double w_after = h_after + 2 * h_before;
  return (w_before + w_after) / (w_before / before + w_after / after);
}

// The slope at an end point, from the two intervals next to it, held back so that the
// curve does not overshoot the end interval.
double end_slope(double h_end, double h_next, double end, double next) {
  double slope = ((2 * h_end + h_next) * end - h_end * next) / (h_end + h_next);
  if (sign_of(slope) != sign_of(end)) return 0;
  if (sign_of(end) != sign_of(next) && std::fabs(slope) > 3 * std::fabs(end)) return 3 * end;
  return slope;
}

std::vector<double> point_slopes(const std::vector<DragPoint>& p) {
  std::size_t n = p.size();
  std::vector<double> h(n - 1), secant(n - 1), slopes(n);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    h[i] = p[i + 1].mach - p[i].mach;
    secant[i] = (p[i + 1].cd - p[i].cd) / h[i];
  }
  if (n == 2) return {secant[0], secant[0]};
  for (std::size_t i = 1; i + 1 < n; ++i) {
    slopes[i] = inner_slope(h[i - 1], h[i], secant[i - 1], secant[i]);
  }
  slopes[0] = end_slope(h[0], h[1], secant[0], secant[1]);
  slopes[n - 1] = end_slope(h[n - 2], h[n - 3], secant[n - 2], secant[n - 3]);
  return slopes;
}

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view blanks = " \t\r";
  std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool is_header(std::string_view mach, std::string_view cd) {
  auto same = [](std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return (x | 0x20) == y; });
  };
  return same(mach, "mach") && same(cd, "cd");
}

// A field or a row as read: its value, or the problem with it ("" when it reads).
struct FieldNumber {
  double value = 0;
  std::string problem;
};
struct RowReading {
  DragPoint point{};
  std::string problem;
};

FieldNumber read_number(std::string_view field, const char* what) {
  if (field.empty()) return {0, std::string("no ") + what};
  double value = 0;
  auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (error != std::errc() || end != field.data() + field.size() || std::isnan(value)) {
    return {0, std::string(what) + " \"" + std::string(field) + "\" is not a number"};
  }
  if (!std::isfinite(value)) return {0, std::string(what) + " is not finite"};
  return {value, ""};
}

// A good next row of the table, or the problem with it.
RowReading read_row(std::string_view row, const std::vector<DragPoint>& before) {
  std::size_t comma = row.find(',');
  if (comma == std::string_view::npos) return {{}, "not a row of mach,cd"};
  std::string_view cd_field = trimmed(row.substr(comma + 1));
  if (cd_field.find(',') != std::string_view::npos) return {{}, "more than two values"};
  FieldNumber mach = read_number(trimmed(row.substr(0, comma)), "Mach number");
  if (!mach.problem.empty()) return {{}, mach.problem};
  FieldNumber cd = read_number(cd_field, "drag coefficient");
  if (!cd.problem.empty()) return {{}, cd.problem};
  if (mach.value < 0) return {{}, "Mach number is negative"};
  if (cd.value < 0) return {{}, "drag coefficient is negative"};
  if (!before.empty() && mach.value <= before.back().mach) {
    return {{}, "Mach number does not increase"};
  }
  return {{mach.value, cd.value}, ""};
}

}  // namespace

std::vector<DragPoint> standard_drag_points(StandardDrag function) {
  if (function == StandardDrag::g7) return {std::begin(g7_points), std::end(g7_points)};
  return {std::begin(g1_points), std::end(g1_points)};
}

DragCurve drag_curve(const std::vector<DragPoint>& points) {
  DragCurve curve;
  if (points.size() < 2) return curve;
  std::vector<double> slopes = point_slopes(points);
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    // Over the segment's width taken as 1, so that no step divides by a narrow width twice.
    double h = points[i + 1].mach - points[i].mach;
    double rise = points[i + 1].cd - points[i].cd;
    double start = slopes[i] * h;
    double end = slopes[i + 1] * h;
    curve.segments.push_back({points[i].mach, 1 / h, points[i].cd, start,
                              3 * rise - 2 * start - end, start + end - 2 * rise});
  }
  // The last point as a flat segment, held beyond the table.
  curve.segments.push_back({points.back().mach, 0, points.back().cd, 0, 0, 0});
  return curve;
}

DragCurve standard_drag_curve(StandardDrag function) {
  return drag_curve(standard_drag_points(function));
}

double drag_coefficient(const DragCurve& curve, double mach) {
  const std::vector<DragSegment>& s = curve.segments;
  if (mach <= s.front().mach) return s.front().cd;
  if (mach >= s.back().mach) return s.back().cd;
  auto after = std::upper_bound(s.begin(), s.end(), mach, [](double m, const DragSegment& segment) {
    return m < segment.mach;
  });
  const DragSegment& segment = *(after - 1);
  double f = (mach - segment.mach) * segment.per_width;
  return segment.cd + f * (segment.slope + f * (segment.bend + f * segment.twist));
}

DragTableReading read_drag_table(std::string_view text) {
  DragTableReading reading{{}, 0, ""};
  std::vector<DragPoint> points;
  int line = 0;
  bool first_row = true;
  // Spreadsheets saving "CSV UTF-8" put the byte order mark first.
  constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
  if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
  while (!text.empty()) {
    std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view row = trimmed(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    ++line;
    if (row.empty()) continue;
    std::size_t comma = row.find(',');
    bool header = first_row && comma != std::string_view::npos &&
                  is_header(trimmed(row.substr(0, comma)), trimmed(row.substr(comma + 1)));
    first_row = false;
    if (header) continue;
    RowReading read = read_row(row, points);
    if (!read.problem.empty()) return {{}, line, read.problem};
    points.push_back(read.point);
  }
  if (points.size() < 2) return {{}, line == 0 ? 1 : line, "fewer than two rows of mach,cd"};
  reading.points = std::move(points);
  return reading;
}
