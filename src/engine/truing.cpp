// Truing: the value within its bounds that puts the model's path at the range where
// the shot was seen, found by halving the interval on which the path crosses it.
#include "engine/truing.h"

#include <cmath>
#include <functional>
#include <limits>

#include "engine/readings.h"

namespace {

constexpr double inches_per_yard = 36;
// The path, inches, the search ends at (near the muzzle a millionth of an inch is
// still a thousandth of a foot per second), and the one that still counts as the
// seen one when the search can get no closer.
constexpr double path_close = 1e-6;
constexpr double path_tolerance = 0.01;

struct Bounds {
  double least;
  double most;
};

Bounds bounds_of(TruedValue value) {
  if (value == TruedValue::muzzle_velocity) return {trued_velocity_least, trued_velocity_most};
  return {trued_coefficient_least, trued_coefficient_most};
}

// A shot that does not get to the range is short: it counts as far below.
double miss_of(const TableRow& row, double seen_path) {
  if (!std::isfinite(row.path)) return -std::numeric_limits<double>::infinity();
  return row.path - seen_path;
}

using RowWith = std::function<TableRow(double value)>;

TruingResult true_by_halving(const RowWith& row_with, TruedValue value, SeenShot seen,
                             double zero_range) {
  constexpr double no_number = std::numeric_limits<double>::quiet_NaN();
  TruingResult result{TruingFailure::none, no_number, {}};
  if (!(seen.range > 0) || !std::isfinite(seen.range) || !std::isfinite(seen.path)) {
    result.failure = TruingFailure::range_not_positive;
    return result;
  }
  if (seen.range == zero_range) {
    result.failure = TruingFailure::at_zero_range;
    return result;
  }
  Bounds bounds = bounds_of(value);
  double low = bounds.least;
  double high = bounds.most;
  bool rises = miss_of(row_with(high), seen.path) > miss_of(row_with(low), seen.path);
  // Halving until the path is the seen one, or the interval can shrink no more
  // (where the path jumps over the seen one). A trial whose shot falls short has no
  // path: it only moves a bound.
  double found = (low + high) / 2;
  TableRow row = row_with(found);
  for (int halving = 0; halving < 64 && !(std::fabs(row.path - seen.path) <= path_close);
       ++halving) {
    bool above = miss_of(row, seen.path) > 0;
    (above == rises ? high : low) = found;
    found = (low + high) / 2;
    row = row_with(found);
  }
  if (!(std::fabs(row.path - seen.path) <= path_tolerance)) {
    result.failure = TruingFailure::out_of_bounds;
    return result;
  }
  result.value = found;
  result.row = row;
  return result;
}

}  // namespace

double path_of_come_up(double come_up_radians, double range_yards) {
  return -come_up_radians * range_yards * inches_per_yard;
}

const char* truing_failure_text(TruingFailure failure, TruedValue value) {
  bool velocity = value == TruedValue::muzzle_velocity;
  switch (failure) {
    case TruingFailure::none:
      return "";
    case TruingFailure::range_not_positive:
      return "no solution: the range must be a number above 0";
    case TruingFailure::at_zero_range:
      return velocity ? "no solution: at the zero range every velocity puts the shot on the line "
                        "of sight"
                      : "no solution: at the zero range every coefficient puts the shot on the "
                        "line of sight";
    case TruingFailure::out_of_bounds:
      return velocity ? "no solution: no muzzle velocity from 500 to 5000 ft/s puts the shot there"
                      : "no solution: no coefficient from 0.01 to 2 puts the shot there";
  }
  return "";
}

TruingResult true_classic(const LoadSlot& load, TruedValue value, SeenShot seen) {
  RowWith row_with = [&](double trued) {
    LoadSlot trial = load;
    if (value == TruedValue::muzzle_velocity) {
      trial.corrected_velocity = barrel_corrected_velocity(load, trued) - load.wind_along_bore;
    } else {
      trial.ballistic_coefficient = trued;
      correct_bc(trial);
    }
    store_zero_drop(trial);
    return shown_row(trial, seen.range);
  };
  return true_by_halving(row_with, value, seen, load.zero_range);
}

TruingResult true_point_mass(const LoadSlot& load, const PointMassModel& model, TruedValue value,
                             SeenShot seen) {
  double velocity = field_decimal(load.text.muzzle_velocity);
  RowWith row_with = [&](double trued) {
    bool is_velocity = value == TruedValue::muzzle_velocity;
    return point_mass_rows_with(load, model, is_velocity ? trued : velocity,
                                is_velocity ? model.bc : trued,
                                std::span<const double>(&seen.range, 1))
        .front();
  };
  return true_by_halving(row_with, value, seen, load.zero_range);
}

TruingResult true_chosen_model(const LoadSlot& load, const PointMassModel* model, TruedValue value,
                               SeenShot seen) {
  return model != nullptr ? true_point_mass(load, *model, value, seen)
                          : true_classic(load, value, seen);
}
