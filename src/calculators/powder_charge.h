// The powder charge computation: powder space, expansion and mass ratios, the
// powder chosen by its index, muzzle velocity and chamber pressure.
#pragma once

#include <cstdint>
#include <optional>

// The ten measurements, in the order the input screen takes them.
namespace measure {
enum : int {
  empty_case_weight,    // We, grains (spent primer left in)
  water_filled_weight,  // Ww, grains
  bullet_weight,        // Wb, grains
  bullet_length,        // Lb, inches
  bullet_diameter,      // D, inches
  case_length,          // Lc, inches
  overall_length,       // Lo, inches
  boat_tail_height,     // Hbt, inches (0 for a flat base)
  boat_tail_diameter,   // Dbt, inches (0 for a flat base)
  barrel_length,        // Lbl, inches
  count
};
}

struct ChargeMeasurements {
  char text[measure::count][6];  // each field's text as typed
  double value[measure::count];  // the number read from it once accepted
};

// Why a set of measurements gives no load at all.
enum class ChargeRefusal {
  none,
  negative_seating_depth,
  no_powder_space,
  expansion_ratio_outside_table,
  mass_ratio_outside_table,
  no_usable_result,
};

struct PowderChoice {
  double index_above;  // the row holds for a powder index greater than this
  const char* name;    // nullptr: no powder suits
  double charge_multiplier;
};

struct ChargeResult {
  ChargeRefusal refusal = ChargeRefusal::none;
  double seating_depth = 0;  // S, inches
  double bullet_water = 0;   // B, grains of water
  double boat_tail_water = 0;
  double powder_space = 0;  // E, grains of water
  double bullet_travel = 0;
  double chamber_volume = 0;  // cubic inches
  double bore_volume = 0;
  double expansion_ratio = 0;
  double charge = 0;  // Q, grains, after the powder's multiplier
  int16_t column = 0;
  double pressure_factor = 0;
  double mass_ratio = 0;  // of the charge before the multiplier
  double sectional_density = 0;
  double powder_index = 0;
  const char* powder = nullptr;  // nullptr when no powder suits
  double velocity = 0;           // feet/second
  double pressure = 0;           // c.u.p
};

constexpr int pressure_factor_rows = 34;
// Element 0 of a row is its expansion-ratio key; element j (1-9) the factor for a
// mass ratio of (j + 2) / 10.
extern const double pressure_factor_table[pressure_factor_rows][10];

// The mean of the two rows that bracket the expansion ratio, in the given column;
// nothing when the ratio or the column lies outside the table.
std::optional<double> pressure_factor(double expansion_ratio, int column);
const PowderChoice& choose_powder(double powder_index);
ChargeResult compute_charge(const double (&value)[measure::count]);
