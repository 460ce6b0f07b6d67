// Loads for the engine tests: the sample .308 load and a slower load, typed into a
// slot as the editors leave them (padded with blanks), parsed and derived.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>
#include <utility>

#include "engine/load_state.h"
#include "engine/point_mass.h"
#include "sample_load.h"

// The same bullet at 2400 ft/s from a 22-inch barrel against a 26-inch manual
// barrel, at 5000 feet, 40 F, 25.0 inHg, 15 mph at 45 degrees, 10 degrees uphill,
// zero 150.
inline constexpr LoadTexts slow_texts = {
    "22",   "26",   "5000 ", "40 ", "25.0 ",
    "15",   "45 ",  "10",    "50 ", ".308 Winchester              ",
    "2400", ".308", ".418",  "150", "1.5 ",
    "150"};

// The sample load zeroed at -5 yards: it cannot be sighted in as usual, but it flies
// and its path is the model's like any other.
inline constexpr LoadTexts negative_zero_texts = {
    "24",   "24",   "0    ", "59 ", "29.53",
    "10",   "90 ",  "0 ",    "50 ", ".308 Winchester              ",
    "2800", ".308", ".418",  "150", "1.5 ",
    "-5 "};

// 100 ft/s into a 99 mph headwind: a corrected velocity of -45 ft/s, which the
// model cannot fly.
inline constexpr LoadTexts headwind_texts = {
    "24",   "24",   "0    ", "59 ", "29.53",
    "99",   "0  ",  "0 ",    "50 ", ".308 Winchester              ",
    "100 ", ".308", ".418",  "150", "1.5 ",
    "200"};

inline void prepare_load(LoadSlot& slot, const LoadTexts& texts) {
  put_texts(slot, texts);
  parse_slot_fields(slot);
  derive_load(slot);
}

// The point-mass row at one range.
inline TableRow point_mass_row(const LoadSlot& load, const PointMassModel& model, double range) {
  return point_mass_rows(load, model, std::span<const double>(&range, 1)).front();
}

// Both slots empty and the working load selected.
class EngineTest : public ::testing::Test {
 protected:
  LoadSlots loads;
  LoadSlot& current_load = loads.slots[0];
  LoadSlot& second_load = loads.slots[1];
  LoadSlot (&load_slots)[2] = loads.slots;
  int16_t& slot_select = loads.slot_select;
};

// Whether two slots hold the same texts and numbers, each bit for bit (so a NaN
// equals itself), field by field: the padding between the fields means nothing.
inline ::testing::AssertionResult same_slot(const LoadSlot& a, const LoadSlot& b) {
  static_assert(sizeof(LoadSlot) == 216, "a new field of LoadSlot is compared here too");
  auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  const std::pair<const char*, bool> fields[] = {
      {"text", same(a.text, b.text)},
      {"barrel_length", same(a.barrel_length, b.barrel_length)},
      {"standard_barrel", same(a.standard_barrel, b.standard_barrel)},
      {"altitude_thousands", same(a.altitude_thousands, b.altitude_thousands)},
      {"temperature", same(a.temperature, b.temperature)},
      {"pressure", same(a.pressure, b.pressure)},
      {"wind_speed", same(a.wind_speed, b.wind_speed)},
      {"wind_angle", same(a.wind_angle, b.wind_angle)},
      {"elevation_angle", same(a.elevation_angle, b.elevation_angle)},
      {"step_distance", same(a.step_distance, b.step_distance)},
      {"ballistic_coefficient", same(a.ballistic_coefficient, b.ballistic_coefficient)},
      {"bullet_weight", same(a.bullet_weight, b.bullet_weight)},
      {"sight_height", same(a.sight_height, b.sight_height)},
      {"zero_range", same(a.zero_range, b.zero_range)},
      {"bullet_diameter", same(a.bullet_diameter, b.bullet_diameter)},
      {"wind_along_bore", same(a.wind_along_bore, b.wind_along_bore)},
      {"corrected_velocity", same(a.corrected_velocity, b.corrected_velocity)},
      {"corrected_bc", same(a.corrected_bc, b.corrected_bc)},
      {"zero_drop", same(a.zero_drop, b.zero_drop)},
  };
  for (const auto& [name, equal] : fields) {
    if (!equal) return ::testing::AssertionFailure() << "the slots differ in " << name;
  }
  return ::testing::AssertionSuccess();
}

// Agreement to well beyond the two decimals the tables print.
inline double close_to(double expected) {
  return 1e-6 * std::max(1.0, std::abs(expected));
}
