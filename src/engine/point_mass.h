// The point-mass trajectory of a load: gravity, drag by a standard drag function or
// a user's table, wind as a vector, optional spin drift and Coriolis, integrated
// step by step, in the rows of the classic table.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/drag_table.h"
#include "engine/load_state.h"
#include "engine/trajectory.h"

enum class DragFunction { g1, g7, table };

// The model's inputs beyond the load. The load gives the bullet, the muzzle velocity
// (corrected for the barrel lengths as the classic model corrects it), sight height,
// zero range, air (its pressure is station pressure), wind and hill angle.
struct PointMassModel {
  DragFunction function = DragFunction::g1;
  DragCurve drag;       // the curve of that function: point_mass_model makes G1's and G7's
  double bc = 0;        // ballistic coefficient for that function, lb/in²
  double humidity = 0;  // relative, percent
  // Spin drift needs both: inches per turn (negative = left-hand twist) and the
  // bullet's length in inches.
  std::optional<double> twist;
  std::optional<double> length;
  // Coriolis needs the latitude (degrees, north positive); the azimuth of fire
  // (degrees clockwise from north) is 0 when not given.
  std::optional<double> latitude;
  std::optional<double> azimuth;
};

// A model with a standard drag function (g1 or g7; `table` gives no curve) and its
// coefficient; the optional inputs are left out.
PointMassModel point_mass_model(DragFunction standard, double bc);
// A model with a user's table, read by read_drag_table.
PointMassModel point_mass_model(const std::vector<DragPoint>& table, double bc);

// The rows of the load's trajectory at the ranges (yards, in any order), each as
// the classic table's row: velocity (ft/s), energy (ft-lb), time (s), drop below the
// bore line, path to the line of sight, drift (inches; positive = carried left).
// The rifle is zeroed in the same air without wind: the bore angle is solved so
// that the level trajectory crosses the line of sight at the zero range. Up- or
// downhill the line of sight is tilted by the hill angle and the bore keeps its
// angle to it: the range is then the distance along the line of sight, and the
// drop and the path are measured square to it. A range the load cannot reach has
// no numbers (NaN) but its range; the path alone is NaN when the zero range cannot
// be reached.
std::vector<TableRow> point_mass_rows(const LoadSlot& load, const PointMassModel& model,
                                      std::span<const double> ranges);

// The same with the load's muzzle velocity (before the barrel correction, as the
// load's field holds it) and the model's coefficient replaced: for truing.
std::vector<TableRow> point_mass_rows_with(const LoadSlot& load, const PointMassModel& model,
                                           double muzzle_velocity, double bc,
                                           std::span<const double> ranges);

// The load's muzzle velocity corrected for its barrel, from a muzzle velocity typed
// in the load (the wind is not taken from it).
double barrel_corrected_velocity(const LoadSlot& load, double muzzle_velocity);
