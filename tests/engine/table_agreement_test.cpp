// The table's rows, computed with what a table shares taken once, show the same
// digits as the row recipe worked value by value (two exps a row, the hill angle read
// from its text and the wind's sine taken at every row) over thousands of random loads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "engine/engine_loads.h"
#include "engine/readings.h"
#include "engine/trajectory.h"
#include "engine/units.h"

namespace {

double recipe_decay(double k, double range) {
  return std::exp(3 * k * range);
}

double recipe_drop(double time, double launch_velocity, double velocity) {
  return -(1 + 2 * std::sqrt(velocity / launch_velocity)) * 64.32 * (time * time);
}

double recipe_zero_drop(const LoadSlot& load) {
  double k = retardation_coefficient(load);
  double launch = load.corrected_velocity + load.wind_along_bore;
  double velocity = launch / recipe_decay(k, load.zero_range);
  double time = (recipe_decay(k, load.zero_range) - 1) / (k * launch);
  return recipe_drop(time, launch, velocity);
}

TableRow recipe_row(const LoadSlot& load, double range) {
  constexpr double no_number = std::numeric_limits<double>::quiet_NaN();
  if (!load_can_fly(load))
    return {range, no_number, no_number, no_number, no_number, no_number, no_number};
  double k = retardation_coefficient(load);
  double launch = load.corrected_velocity;
  TableRow row;
  row.range = range;
  row.velocity = launch / recipe_decay(k, range);
  row.energy = row.velocity * row.velocity * load.bullet_weight / 7000 / 32.174 / 2;
  row.time = (recipe_decay(k, range) - 1) / (k * launch);
  row.drop = recipe_drop(row.time, launch, row.velocity);
  double hill = decimal_reading(field_text(load.text.elevation_angle).text);
  row.path = row.drop * std::cos(hill / hill_degrees_per_radian) - load.sight_height +
             (load.sight_height - load.zero_drop) * range / load.zero_range;
  row.drift = std::sin(load.wind_angle / degrees_per_radian) * (load.wind_speed * 17.6) *
              (row.time - 3 * range / launch);
  if (!load_can_be_sighted_in(load)) row.path = no_number;
  return row;
}

// The row in every format a table shows it with: the main screen, the printed table
// and the table file.
std::string shown_texts(const TableRow& r) {
  char text[512];
  std::snprintf(text, sizeof text,
                "%4.0f %4.0f %4.0f %4.3f %6.2f %6.2f %5.2f | %4.2f %4.2f %.5f %2.3f %2.3f %2.1f",
                r.range, r.velocity, r.energy, r.time, r.drop, r.path, r.drift, r.velocity,
                r.energy, r.time, r.drop, r.path, r.drift);
  return text;
}

// Texts as a user might type them, over and beyond the editors' ranges: fractional
// hill angles and zero ranges, zero coefficients, loads too slow to fly.
struct RandomTexts {
  std::mt19937 random{20261225};
  std::string fields[16];

  std::string number(double low, double high, const char* format) {
    char text[32];
    std::snprintf(text, sizeof text, format, std::uniform_real_distribution<>(low, high)(random));
    return text;
  }

  LoadTexts next() {
    const struct {
      double low, high;
      const char* format;
    } ranges[16] = {
        {8, 34, "%.0f"},  {18, 30, "%.0f"},  {0, 15000, "%.0f"},  {-40, 120, "%.0f"},
        {17, 32, "%.2f"}, {0, 60, "%.0f"},   {-360, 360, "%.0f"}, {-60, 60, "%.1f"},
        {1, 300, "%.0f"}, {0, 0, ""},        {300, 4800, "%.0f"}, {.17, .5, "%.3f"},
        {0, .99, "%.3f"}, {15, 800, "%.0f"}, {0, 4, "%.2f"},      {-50, 1200, "%.0f"},
    };
    LoadTexts texts{};
    for (std::size_t i = 0; i < 16; ++i) {
      fields[i] = i == 9 ? "Random" : number(ranges[i].low, ranges[i].high, ranges[i].format);
      texts[i] = fields[i].c_str();
    }
    return texts;
  }
};

TEST_F(EngineTest, TableRowsShowTheDigitsOfTheRowRecipeForRandomLoads) {
  RandomTexts random;
  for (int load_number = 0; load_number < 3000; ++load_number) {
    LoadTexts texts = random.next();
    prepare_load(current_load, texts);
    LoadSlot recipe_load = current_load;
    recipe_load.zero_drop = recipe_zero_drop(recipe_load);
    store_zero_drop(current_load);
    TableSetup setup = table_setup(current_load);
    for (double x : table_ranges(current_load.step_distance)) {
      ASSERT_EQ(shown_texts(shown_row(setup, x)), shown_texts(recipe_row(recipe_load, x)))
          << "load " << load_number << " at " << x << " yards, hill " << texts[7] << ", zero "
          << texts[15];
    }
  }
}

}  // namespace
