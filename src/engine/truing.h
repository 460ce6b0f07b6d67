// Truing a model to the range: the muzzle velocity or the ballistic coefficient with
// which the classic or the point-mass model puts the shot where it was seen.
#pragma once

#include "engine/load_state.h"
#include "engine/point_mass.h"
#include "engine/trajectory.h"

enum class TruedValue { muzzle_velocity, ballistic_coefficient };

// Where the shot was seen: at a range (yards), so many inches above the line of
// sight (negative below).
struct SeenShot {
  double range;
  double path;
};
// The path a come-up (radians, positive = dialled up) cancels at a range, as the
// range card reckons its come-ups: the shot is seen that far below the line of sight.
double path_of_come_up(double come_up_radians, double range_yards);

// The bounds the trued value is sought within.
inline constexpr double trued_velocity_least = 500;  // ft/s
inline constexpr double trued_velocity_most = 5000;  // ft/s
inline constexpr double trued_coefficient_least = 0.01;
inline constexpr double trued_coefficient_most = 2;

enum class TruingFailure {
  none,
  range_not_positive,  // the range is not a number above 0
  at_zero_range,       // every value puts the shot on the line of sight at the zero
  out_of_bounds,       // no value within the bounds puts the shot there
};
// One line saying why there is no solution ("" for none).
const char* truing_failure_text(TruingFailure failure, TruedValue value);

// The trued value (the load's muzzle velocity as its field holds it, before the
// barrel correction, or the coefficient: the load's for the classic model, the
// model's for the point-mass one) and the table's row at the range with it.
struct TruingResult {
  TruingFailure failure;
  double value;
  TableRow row;
};
TruingResult true_classic(const LoadSlot& load, TruedValue value, SeenShot seen);
TruingResult true_point_mass(const LoadSlot& load, const PointMassModel& model, TruedValue value,
                             SeenShot seen);
// The model a report or the card chose: the point-mass one, or the classic for none.
TruingResult true_chosen_model(const LoadSlot& load, const PointMassModel* model, TruedValue value,
                               SeenShot seen);
