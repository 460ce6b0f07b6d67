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
constexpr double gravity_drop_factor = 64.32;
constexpr double mph_to_inches_per_second = 17.6;

double decay(double k, double range) {
  return std::exp(feet_per_yard * k * range);
}

double drop_formula(double time, double launch_velocity, double velocity) {
  return -(1 + 2 * std::sqrt(velocity / launch_velocity)) * gravity_drop_factor * (time * time);
}

}  // namespace

double retardation_coefficient(const LoadSlot& load) {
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

double time_of_flight(const LoadSlot& load, double launch_velocity, double range) {
  double k = retardation_coefficient(load);
  return (decay(k, range) - 1) / (k * launch_velocity);
}

double drop_from_time(double time, double launch_velocity, double velocity) {
  return drop_formula(time, launch_velocity, velocity);
}

double drop_at(const LoadSlot& load, double corrected_velocity, double range) {
  // The zero is taken without the wind along the bore; the coefficient keeps the load's.
  double launch_velocity = corrected_velocity + load.wind_along_bore;
  double velocity = velocity_at(load, launch_velocity, range);
  double time = time_of_flight(load, launch_velocity, range);
  return drop_formula(time, launch_velocity, velocity);
}

double path_at(const LoadSlot& load, double drop, double sight_height, double range,
               double zero_range, double zero_drop) {
  double hill_angle = field_decimal(load.text.elevation_angle);
  return drop * std::cos(hill_angle / hill_degrees_per_radian) - sight_height +
         (sight_height - zero_drop) * range / zero_range;
}

double drift_at(double launch_velocity, double range, double time, double wind_speed,
                double wind_angle) {
  double vacuum_time = feet_per_yard * range / launch_velocity;
  return std::sin(wind_angle / degrees_per_radian) * (wind_speed * mph_to_inches_per_second) *
         (time - vacuum_time);
}

double chosen_coefficient(double corrected_bc, bool slow_load) {
  return (slow_load ? 0.0001254 : 0.0001143) / corrected_bc;
}

Flight flight_at(double k, double launch_velocity, double range) {
  Flight flight;
  double d = decay(k, range);
  flight.velocity = launch_velocity / d;
  flight.time = (d - 1) / (k * launch_velocity);
  flight.drop = drop_formula(flight.time, launch_velocity, flight.velocity);
  return flight;
}

void store_zero_drop(LoadSlot& load) {
  load.zero_drop = drop_at(load, load.corrected_velocity, load.zero_range);
}

TableRow table_row(const LoadSlot& load, double range) {
  TableRow row;
  row.range = range;
  row.velocity = velocity_at(load, load.corrected_velocity, range);
  row.energy = energy_of(row.velocity, load.bullet_weight);
  row.time = time_of_flight(load, load.corrected_velocity, range);
  row.drop = drop_from_time(row.time, load.corrected_velocity, row.velocity);
  row.path = path_at(load, row.drop, load.sight_height, range, load.zero_range, load.zero_drop);
  row.drift = drift_at(load.corrected_velocity, range, row.time, load.wind_speed, load.wind_angle);
  return row;
}

std::vector<double> table_ranges(int16_t step_distance) {
  std::vector<double> ranges;
  int last = 10 * step_distance;
  double x = 0;
  for (int i = 0; i <= 10 && x <= last; ++i, x += step_distance) ranges.push_back(x);
  return ranges;
}

TableRow shown_row(const LoadSlot& load, double range) {
  constexpr double no_number = std::numeric_limits<double>::quiet_NaN();
  if (!load_can_fly(load))
    return {range, no_number, no_number, no_number, no_number, no_number, no_number};
  TableRow row = table_row(load, range);
  if (!load_can_be_sighted_in(load)) row.path = no_number;
  return row;
}
