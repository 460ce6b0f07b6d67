// Speed of the point-blank range search for the sample load, big game and varmints.
#include <benchmark/benchmark.h>

#include "calculators/point_blank_range.h"
#include "engine/load_state.h"

namespace {

const char* const sample_texts[16] = {
    "24",   "24",   "0    ", "59 ", "29.53",
    "10",   "90 ",  "0 ",    "50 ", ".308 Winchester              ",
    "2800", ".308", ".418",  "150", "1.5 ",
    "200"};

void use_sample_load(LoadSlot& current_load) {
  char* image = reinterpret_cast<char*>(&current_load.text);
  for (int field = 0; field < 16; ++field) {
    set_field_text(image + load_field_slots[field].offset, load_field_slots[field].bytes,
                   sample_texts[field]);
  }
  parse_slot_fields(current_load);
  derive_load(current_load);
}

void point_blank_range(benchmark::State& state) {
  LoadSlot current_load{};
  use_sample_load(current_load);
  double radius = state.range(0) == 0 ? big_game_radius : varmint_radius;
  for (auto _ : state) {
    benchmark::DoNotOptimize(search_point_blank_range(current_load, radius));
  }
}
BENCHMARK(point_blank_range)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
