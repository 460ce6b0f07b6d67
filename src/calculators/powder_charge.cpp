// The powder charge computation after the Powley calculator: water capacity and
// bullet room give the powder space, from which come the charge, the powder, the
// velocity and the chamber pressure.
#include "calculators/powder_charge.h"

#include <cmath>
#include <iterator>

#include "engine/units.h"

// Two cells of the row 6.8 and 11.5 had no recorded value; each holds the mean of
// the cells above and below it, which is how the rest of those rows run.
const double pressure_factor_table[pressure_factor_rows][10] = {
    {5.0, 1.27, 1.26, 1.25, 1.24, 1.22, 1.21, 1.19, 1.18, 1.17},
    {5.2, 1.31, 1.3, 1.29, 1.28, 1.26, 1.25, 1.23, 1.22, 1.2},
    {5.4, 1.35, 1.34, 1.33, 1.32, 1.3, 1.28, 1.26, 1.25, 1.24},
    {5.6, 1.39, 1.38, 1.36, 1.35, 1.33, 1.31, 1.3, 1.28, 1.27},
    {5.8, 1.43, 1.42, 1.4, 1.39, 1.37, 1.35, 1.34, 1.32, 1.31},
    {6.0, 1.47, 1.46, 1.44, 1.43, 1.41, 1.39, 1.38, 1.36, 1.35},
    {6.2, 1.5, 1.49, 1.48, 1.46, 1.45, 1.43, 1.41, 1.39, 1.38},
    {6.4, 1.54, 1.53, 1.52, 1.5, 1.48, 1.46, 1.45, 1.43, 1.41},
    {6.6, 1.58, 1.57, 1.55, 1.53, 1.52, 1.5, 1.48, 1.46, 1.45},
    {6.8, 1.62, 1.6, 1.59, 1.57, 1.555, 1.54, 1.52, 1.5, 1.48},
    {7.0, 1.66, 1.64, 1.63, 1.61, 1.59, 1.57, 1.56, 1.54, 1.52},
    {7.2, 1.7, 1.68, 1.66, 1.64, 1.63, 1.61, 1.59, 1.57, 1.55},
    {7.4, 1.73, 1.72, 1.7, 1.69, 1.67, 1.65, 1.62, 1.6, 1.59},
    {7.6, 1.77, 1.76, 1.74, 1.72, 1.7, 1.68, 1.66, 1.64, 1.62},
    {7.8, 1.81, 1.79, 1.77, 1.76, 1.74, 1.72, 1.7, 1.67, 1.65},
    {8.0, 1.85, 1.83, 1.81, 1.79, 1.77, 1.75, 1.73, 1.71, 1.69},
    {8.2, 1.88, 1.86, 1.85, 1.83, 1.81, 1.79, 1.76, 1.74, 1.72},
    {8.4, 1.92, 1.9, 1.88, 1.86, 1.84, 1.82, 1.8, 1.78, 1.75},
    {8.6, 1.96, 1.94, 1.92, 1.9, 1.88, 1.86, 1.83, 1.81, 1.79},
    {8.8, 1.99, 1.97, 1.95, 1.93, 1.91, 1.89, 1.87, 1.84, 1.82},
    {9.0, 2.03, 2.01, 1.99, 1.97, 1.94, 1.92, 1.9, 1.87, 1.85},
    {9.2, 2.07, 2.05, 2.02, 2.0, 1.98, 1.96, 1.94, 1.91, 1.88},
    {9.4, 2.1, 2.08, 2.06, 2.04, 2.02, 2.0, 1.97, 1.94, 1.92},
    {9.6, 2.14, 2.12, 2.09, 2.07, 2.05, 2.03, 2.0, 1.97, 1.95},
    {9.8, 2.17, 2.15, 2.13, 2.11, 2.08, 2.06, 2.04, 2.01, 1.98},
    {10.0, 2.21, 2.18, 2.16, 2.14, 2.12, 2.1, 2.07, 2.04, 2.02},
    {10.2, 2.25, 2.22, 2.2, 2.17, 2.15, 2.13, 2.1, 2.07, 2.05},
    {10.4, 2.28, 2.25, 2.23, 2.21, 2.18, 2.16, 2.14, 2.11, 2.08},
    {10.6, 2.32, 2.29, 2.27, 2.25, 2.22, 2.19, 2.17, 2.14, 2.11},
    {10.8, 2.35, 2.33, 2.3, 2.27, 2.25, 2.23, 2.2, 2.17, 2.14},
    {11.0, 2.39, 2.36, 2.33, 2.3, 2.28, 2.25, 2.23, 2.2, 2.17},
    {11.5, 2.47, 2.44, 2.42, 2.39, 2.36, 2.33, 2.31, 2.28, 2.25},
    {12.0, 2.56, 2.53, 2.5, 2.47, 2.44, 2.41, 2.39, 2.36, 2.33},
    {13.0, 2.73, 2.7, 2.66, 2.63, 2.6, 2.57, 2.54, 2.52, 2.48},
};

namespace {
constexpr double reduced_charge = 0.930232558139535;

// Tested from the top; the first row whose index is exceeded decides.
constexpr PowderChoice powder_choices[] = {
    {180, nullptr, 1},
    {165, "IMR 4227.", reduced_charge},
    {145, "IMR 4198.", reduced_charge},
    {125, "IMR 3031.", 1},
    {110, "IMR 4064/4320/4895.", 1},
    {91, "IMR 4831/4350.", 1},
    {80, "IMR 7828.", 1},
    {-HUGE_VAL, nullptr, 1},
};

constexpr int first_column = 1, last_column = 9;
// Lengths typed to the thousandth that add up to a seating depth of 0 may come
// out a hair below it in binary arithmetic; that is still a depth of 0.
constexpr double rounding_noise = 1e-9;

double squared(double x) {
  return x * x;
}
}  // namespace

std::optional<double> pressure_factor(double expansion_ratio, int column) {
  if (column < first_column || column > last_column) return std::nullopt;
  for (int i = 0; i < pressure_factor_rows; ++i) {
    if (pressure_factor_table[i][0] > expansion_ratio) {
      if (i == 0) return std::nullopt;
      return (pressure_factor_table[i - 1][column] + pressure_factor_table[i][column]) / 2;
    }
  }
  return std::nullopt;
}

const PowderChoice& choose_powder(double powder_index) {
  for (const PowderChoice& choice : powder_choices) {
    if (powder_index > choice.index_above) return choice;
  }
  return powder_choices[std::size(powder_choices) - 1];
}

namespace {
// The ratios up to the expansion ratio and the charge; false when the case and
// bullet leave no room for powder.
bool compute_powder_space(const double (&v)[measure::count], ChargeResult& r) {
  double d = v[measure::bullet_diameter];
  double dbt = v[measure::boat_tail_diameter];
  r.seating_depth =
      v[measure::case_length] + v[measure::bullet_length] - v[measure::overall_length];
  if (!(r.seating_depth >= -rounding_noise)) {
    r.refusal = ChargeRefusal::negative_seating_depth;
    return false;
  }
  if (r.seating_depth < 0) r.seating_depth = 0;
  r.bullet_water = r.seating_depth * 198.0 * squared(d);
  r.boat_tail_water =
      v[measure::boat_tail_height] * 66.0 * (2 * squared(d) - d * dbt - squared(dbt));
  r.powder_space = v[measure::water_filled_weight] - v[measure::empty_case_weight] -
                   r.bullet_water + r.boat_tail_water;
  if (!(r.powder_space > 0)) {
    r.refusal = ChargeRefusal::no_powder_space;
    return false;
  }
  r.bullet_travel = v[measure::barrel_length] + r.seating_depth - v[measure::case_length];
  r.chamber_volume = r.powder_space / 252.4;
  r.bore_volume = r.bullet_travel * 0.773 * squared(d);
  r.expansion_ratio = (r.bore_volume + r.chamber_volume) / r.chamber_volume;
  r.charge = 0.86 * r.powder_space;
  return true;
}

// The pressure factor of the expansion ratio and the mass-ratio column.
bool look_up_pressure_factor(double bullet_weight, ChargeResult& r) {
  double column = std::round(10 * r.charge / bullet_weight - 2);
  std::optional<double> factor;
  if (column >= first_column && column <= last_column) {
    r.column = static_cast<int16_t>(column);
    factor = pressure_factor(r.expansion_ratio, r.column);
  }
  if (!pressure_factor(r.expansion_ratio, first_column)) {
    r.refusal = ChargeRefusal::expansion_ratio_outside_table;
    return false;
  }
  if (!factor) {
    r.refusal = ChargeRefusal::mass_ratio_outside_table;
    return false;
  }
  r.pressure_factor = *factor;
  return true;
}

void compute_velocity_and_pressure(double wb, ChargeResult& r) {
  double q = r.charge;
  double er = r.expansion_ratio;
  r.velocity = 8000 * std::sqrt(q * (1 - std::pow(er, -0.25)) / (wb + q / 3));
  r.pressure = 0.0142 * q * r.pressure_factor * squared(r.velocity) * (0.53 * wb / q + 0.26) /
               ((er - 1) * r.powder_space);
  if (!std::isfinite(r.velocity) || !std::isfinite(r.pressure)) {
    r.refusal = ChargeRefusal::no_usable_result;
  }
}
}  // namespace

ChargeResult compute_charge(const double (&value)[measure::count]) {
  ChargeResult r;
  double wb = value[measure::bullet_weight];
  double d = value[measure::bullet_diameter];
  if (!compute_powder_space(value, r) || !look_up_pressure_factor(wb, r)) return r;
  r.mass_ratio = r.charge / wb;
  r.sectional_density = sectional_density(wb, d);
  r.powder_index = 20 + 12 / (r.sectional_density * std::sqrt(r.mass_ratio));
  const PowderChoice& choice = choose_powder(r.powder_index);
  r.powder = choice.name;
  if (r.powder == nullptr) return r;
  r.charge *= choice.charge_multiplier;
  compute_velocity_and_pressure(wb, r);
  return r;
}
