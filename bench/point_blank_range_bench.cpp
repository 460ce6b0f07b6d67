// Speed of the point-blank range search for the sample load, big game and varmints.
#include <benchmark/benchmark.h>

#include "calculators/point_blank_range.h"
#include "engine/load_state.h"
#include "sample_load.h"

namespace {

void point_blank_range(benchmark::State& state) {
  const LoadSlot current_load = derived_load(sample_texts);
  double radius = state.range(0) == 0 ? big_game_radius : varmint_radius;
  for (auto _ : state) {
    benchmark::DoNotOptimize(search_point_blank_range(current_load, radius));
  }
}
BENCHMARK(point_blank_range)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
