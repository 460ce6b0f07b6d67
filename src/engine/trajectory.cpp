// The closed-form trajectory model: the bullet's velocity decays exponentially with
// distance at the rate of one retardation coefficient; time, drop, path and drift
// follow from it. Ranges are in yards, three feet each inside the formulas.
#include "engine/trajectory.h"

#include <cmath>
#include <limits>

#include "engine/readings.h"
#include "engine/units.h"

namespace {

constexpr double feet_per_yard = 3;
// With no velocity lost the factor in front is 3, so the drop is -192.96 t² inches: -48.24 at half
// a second.
constexpr double gravity_drop_factor = 64.32;
constexpr double mph_to_inches_per_second = 17.6;

// The factor by which velocity has shrunk, so callers divide by it. It is 1 at the muzzle and, for
// a positive k (per foot), grows with range.
double decay(double k, double range) {
  return std::exp(feet_per_yard * k * range);
}

double drop_formula(double time, double launch_velocity, double velocity) {
  return -(1 + 2 * std::sqrt(velocity / launch_velocity)) * gravity_drop_factor * (time * time);
}

// One exp gives both the velocity and the time.
inline Flight flight_of(double k, double launch_velocity, double range) {
  Flight flight;
  double d = decay(k, range);
  flight.velocity = launch_velocity / d;
  // The integral of 1/velocity over the distance, hence k and the launch velocity must not be
  // zero. With k = 0.0002, 3000 ft/s and d = 1.25, the velocity is 2400 and the time 0.25 / 0.6 =
  // 0.417 s.
  flight.time = (d - 1) / (k * launch_velocity);
  flight.drop = drop_formula(flight.time, launch_velocity, flight.velocity);
  return flight;
}

// The last term tilts the bore so that level fire gives path 0 at the zero range; at the muzzle
// the path is minus the sight height. The zero drop takes no hill cosine, because the rifle is
// zeroed on the level.
double path_of(double drop, double hill_cosine, double sight_height, double range,
               double zero_range, double zero_drop) {
  return drop * hill_cosine - sight_height + (sight_height - zero_drop) * range / zero_range;
}

double drift_of(double crosswind, double launch_velocity, double range, double time) {
  double vacuum_time = feet_per_yard * range / launch_velocity;
  return crosswind * (time - vacuum_time);
}

// Computed in place, so that a table's rows stay in registers up to the caller's row.
inline TableRow row_of(const TableSetup& setup, double range) {
  Flight flight = flight_of(setup.k, setup.launch_velocity, range);
  TableRow row;
  row.range = range;
  row.velocity = flight.velocity;
  row.energy = energy_of(row.velocity, setup.bullet_weight);
  row.time = flight.time;
  row.drop = flight.drop;
  row.path = path_of(row.drop, setup.hill_cosine, setup.sight_height, range, setup.zero_range,
                     setup.zero_drop);
  row.drift = drift_of(setup.crosswind, setup.launch_velocity, range, row.time);
  return row;
}

}  // namespace

double retardation_coefficient(const LoadSlot& load) {
  // The speed test reads the load's corrected velocity and includes 2600 itself, so k, and with it
  // the path, jumps there. A corrected_bc of 0.5 gives 0.0002286 above it and 0.0002508 at or
  // below.
  double k = 0.0001143 / load.corrected_bc;
  // Slower loads are retarded about 9.7 percent more.
  if (load.corrected_velocity <= 2600) k *= 1.097112861;
  return k;
}

double velocity_at(const LoadSlot& load, double launch_velocity, double range) {
  return launch_velocity / decay(retardation_coefficient(load), range);
}

double energy_of(double velocity, double bullet_weight) {
  return velocity * velocity * bullet_weight / grains_per_pound / 32.174 / 2;
}

// The corrected velocity has the wind along the bore already subtracted; adding it back gives the
// windless launch.
double drop_at(const LoadSlot& load, double corrected_velocity, double range) {
  // The zero is taken without the wind along the bore; the coefficient keeps the load's.
  double launch_velocity = corrected_velocity + load.wind_along_bore;
  return flight_of(retardation_coefficient(load), launch_velocity, range).drop;
}

// Parses the text field on every call; an empty angle reads as 0 and gives a cosine of 1.
double hill_cosine(const LoadSlot& load) {
  return std::cos(field_decimal(load.text.elevation_angle) / hill_degrees_per_radian);
}

double sighted_path(double drop, double hill_cosine, double sight_height, double range,
                    double zero_range, double zero_drop) {
  return path_of(drop, hill_cosine, sight_height, range, zero_range, zero_drop);
}

double path_at(const LoadSlot& load, double drop, double sight_height, double range,
               double zero_range, double zero_drop) {
  return sighted_path(drop, hill_cosine(load), sight_height, range, zero_range, zero_drop);
}

double crosswind_speed(double wind_speed, double wind_angle) {
  return std::sin(wind_angle / degrees_per_radian) * (wind_speed * mph_to_inches_per_second);
}

double drift_in_crosswind(double crosswind, double launch_velocity, double range, double time) {
  return drift_of(crosswind, launch_velocity, range, time);
}

double chosen_coefficient(double corrected_bc, bool slow_load) {
  return (slow_load ? 0.0001254 : 0.0001143) / corrected_bc;
}

Flight flight_at(double k, double launch_velocity, double range) {
  return flight_of(k, launch_velocity, range);
}

// Must run again after any change to the load's velocity, coefficient, zero range or wind along
// the bore, or paths use a stale zero.
void store_zero_drop(LoadSlot& load) {
  load.zero_drop = drop_at(load, load.corrected_velocity, load.zero_range);
}

TableSetup table_setup(const LoadSlot& load) {
  TableSetup setup;
  setup.k = retardation_coefficient(load);
  setup.launch_velocity = load.corrected_velocity;
  setup.bullet_weight = load.bullet_weight;
  setup.hill_cosine = hill_cosine(load);
  setup.sight_height = load.sight_height;
  setup.zero_range = load.zero_range;
  setup.zero_drop = load.zero_drop;
  setup.crosswind = crosswind_speed(load.wind_speed, load.wind_angle);
  setup.can_fly = load_can_fly(load);
  setup.can_be_sighted_in = load_can_be_sighted_in(load);
  return setup;
}

TableRow table_row(const TableSetup& setup, double range) {
  return row_of(setup, range);
}

TableRow table_row(const LoadSlot& load, double range) {
  return table_row(table_setup(load), range);
}

std::vector<double> table_ranges(int16_t step_distance) {
  std::vector<double> ranges;
  int last = 10 * step_distance;
  double x = 0;
  // The count ends a zero step, where x never passes last; a negative step makes last negative, so
  // even 0 fails.
  for (int i = 0; i <= 10 && x <= last; ++i, x += step_distance) ranges.push_back(x);
  return ranges;
}

TableRow shown_row(const TableSetup& setup, double range) {
  constexpr double no_number = std::numeric_limits<double>::quiet_NaN();
  // Returns before the formulas divide by the load's values.
  if (!setup.can_fly)
    return {range, no_number, no_number, no_number, no_number, no_number, no_number};
  TableRow row = row_of(setup, range);
  // Only the path uses the zero range and zero drop, so the other columns still hold.
  if (!setup.can_be_sighted_in) row.path = no_number;
  return row;
}

TableRow shown_row(const LoadSlot& load, double range) {
  return shown_row(table_setup(load), range);
}
