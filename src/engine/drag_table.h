// The drag functions of the point-mass trajectory: the standard G1 and G7 tables, a
// user's own table of Mach number and drag coefficient, and the smooth curve through either.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct DragPoint {
  double mach;
  double cd;
};

enum class StandardDrag { g1, g7 };

// The published table of a standard drag function, Mach number increasing.
std::vector<DragPoint> standard_drag_points(StandardDrag function);

// A monotone cubic through the points (it neither overshoots nor wiggles between
// them); below the first Mach number and above the last the end values hold.
struct DragSegment {
  double mach;       // where the segment starts
  double per_width;  // 1 / its width in Mach number
  double cd;         // cd + s (slope + s (bend + s twist)), s the fraction of the width
  double slope;
  double bend;
  double twist;
};
struct DragCurve {
  std::vector<DragSegment> segments;
};

// The points must be a table: two or more, Mach increasing, coefficients finite.
// Fewer give no curve (no segments), with which the point-mass model flies nothing.
DragCurve drag_curve(const std::vector<DragPoint>& points);
DragCurve standard_drag_curve(StandardDrag function);
double drag_coefficient(const DragCurve& curve, double mach);

// A custom table read from the text of a CSV file: rows of `mach,cd`, an optional
// header line "mach,cd" first, blank lines skipped. When the text is no table, the
// points are empty and `line` (counted from 1) and `problem` say where and why.
struct DragTableReading {
  std::vector<DragPoint> points;
  int line;
  std::string problem;
};
DragTableReading read_drag_table(std::string_view text);
