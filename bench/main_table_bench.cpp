// Speed of the main table: the zero drop and the eleven rows of the sample load.
#include <benchmark/benchmark.h>

#include "engine/load_state.h"
#include "engine/trajectory.h"

namespace {

const char* const sample_texts[16] = {
    "24",   "24",   "0    ", "59 ", "29.53",
    "10",   "90 ",  "0 ",    "50 ", ".308 Winchester              ",
    "2800", ".308", ".418",  "150", "1.5 ",
    "200"};

void use_sample_load() {
  char* image = reinterpret_cast<char*>(&current_load.text);
  for (int field = 0; field < 16; ++field) {
    set_field_text(image + load_field_slots[field].offset, load_field_slots[field].bytes,
                   sample_texts[field]);
  }
  parse_load_fields();
  derive_load(current_load);
  slot_select = 0;
}

void main_table(benchmark::State& state) {
  use_sample_load();
  for (auto _ : state) {
    store_zero_drop(current_load);
    for (int step = 0; step <= 10; ++step) {
      TableRow row = table_row(current_load, step * double(current_load.step_distance));
      current_load.current_drift = row.drift;
      benchmark::DoNotOptimize(row);
    }
  }
}
BENCHMARK(main_table);

}  // namespace
