// Speed of the point-mass trajectory: one zeroed trajectory to 1000 yards with a row
// every 100 (the zero solved each time), and truing the muzzle velocity to a seen shot.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/point_mass.h"
#include "engine/truing.h"
#include "sample_load.h"

namespace {

// A 250-grain .284 at 2770 ft/s, zeroed at 300 yards, in a 15 mph crosswind at
// 24 F, 25.59 inHg and 80 % humidity, with a 1:9 twist.
LoadSlot long_range_load() {
  LoadTexts texts = {"24",  "24",   "0",    "24",   "25.59", "15",  "90",   "0",
                     "100", "long", "2770", ".284", ".650",  "250", "2.11", "300"};
  return derived_load(texts);
}

PointMassModel long_range_model() {
  PointMassModel model = point_mass_model(DragFunction::g7, 0.388);
  model.humidity = 80;
  model.twist = 9;
  model.length = 1.5;
  return model;
}

void point_mass_zeroed_trajectory(benchmark::State& state) {
  const LoadSlot load = long_range_load();
  const PointMassModel model = long_range_model();
  std::vector<double> ranges;
  for (int range = 0; range <= 1000; range += 100) ranges.push_back(range);
  for (auto _ : state) {
    std::vector<TableRow> rows = point_mass_rows(load, model, ranges);
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(point_mass_zeroed_trajectory);

// The muzzle velocity or the coefficient that puts the shot 150 inches low at 800 yards.
void point_mass_truing(benchmark::State& state, TruedValue value) {
  const LoadSlot load = long_range_load();
  const PointMassModel model = long_range_model();
  for (auto _ : state) {
    TruingResult result = true_point_mass(load, model, value, SeenShot{800, -150});
    benchmark::DoNotOptimize(result);
    if (result.failure != TruingFailure::none) state.SkipWithError("no solution");
  }
}
BENCHMARK_CAPTURE(point_mass_truing, velocity, TruedValue::muzzle_velocity)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(point_mass_truing, coefficient, TruedValue::ballistic_coefficient)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
