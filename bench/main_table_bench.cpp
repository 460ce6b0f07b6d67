// Speed of the main table: the zero drop and the eleven rows of the sample load.
#include <benchmark/benchmark.h>

#include "engine/load_state.h"
#include "engine/trajectory.h"
#include "sample_load.h"

namespace {

void use_sample_load(LoadSlot& current_load) {
  put_texts(current_load, sample_texts);
  parse_slot_fields(current_load);
  derive_load(current_load);
}

void main_table(benchmark::State& state) {
  LoadSlot current_load{};
  use_sample_load(current_load);
  for (auto _ : state) {
    store_zero_drop(current_load);
    for (int step = 0; step <= 10; ++step) {
      TableRow row = table_row(current_load, step * double(current_load.step_distance));
      benchmark::DoNotOptimize(row);
    }
  }
}
BENCHMARK(main_table);

}  // namespace
