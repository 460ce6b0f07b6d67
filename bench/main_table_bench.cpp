// Speed of the main table: the zero drop and the eleven rows of the sample load, as
// the program computes them, and beside it the same formulas written out by hand with
// every value a table shares taken once, the least the arithmetic costs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "engine/load_state.h"
#include "engine/trajectory.h"
#include "sample_load.h"

namespace {

void main_table(benchmark::State& state) {
  LoadSlot current_load = derived_load(sample_texts);
  for (auto _ : state) {
    store_zero_drop(current_load);
    TableSetup setup = table_setup(current_load);
    for (int step = 0; step <= 10; ++step) {
      TableRow row = shown_row(setup, step * double(current_load.step_distance));
      benchmark::DoNotOptimize(row);
    }
  }
}
BENCHMARK(main_table);

// The same formulas inline, each value the rows share taken once before them.
void main_table_hoisted_arithmetic(benchmark::State& state) {
  const LoadSlot load = derived_load(sample_texts);
  for (auto _ : state) {
    double k = 0.0001143 / load.corrected_bc;
    if (load.corrected_velocity <= 2600) k *= 1.097112861;
    double three_k = 3 * k;
    double zero_launch = load.corrected_velocity + load.wind_along_bore;
    double zero_decay = std::exp(three_k * load.zero_range);
    double zero_time = (zero_decay - 1) / (k * zero_launch);
    double zero_drop = -(1 + 2 * std::sqrt(1 / zero_decay)) * 64.32 * (zero_time * zero_time);
    double v0 = load.corrected_velocity;
    double k_v0 = k * v0;
    double hill_cosine = std::cos(std::strtod(load.text.elevation_angle, nullptr) / 57.2957);
    double crosswind = std::sin(load.wind_angle / 57.295780490442965) * (load.wind_speed * 17.6);
    double rise = load.sight_height - zero_drop;
    for (int step = 0; step <= 10; ++step) {
      double x = step * double(load.step_distance);
      TableRow row;
      double decay = std::exp(three_k * x);
      row.range = x;
      row.velocity = v0 / decay;
      row.energy = row.velocity * row.velocity * load.bullet_weight / 7000 / 32.174 / 2;
      row.time = (decay - 1) / k_v0;
      row.drop = -(1 + 2 * std::sqrt(row.velocity / v0)) * 64.32 * (row.time * row.time);
      row.path = row.drop * hill_cosine - load.sight_height + rise * x / load.zero_range;
      row.drift = crosswind * (row.time - 3 * x / v0);
      benchmark::DoNotOptimize(row);
    }
  }
}
BENCHMARK(main_table_hoisted_arithmetic);

}  // namespace
