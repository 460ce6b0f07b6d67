// Expected report bytes for the sample load, kept as files beside the tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/load_state.h"
#include "support/test_folder.h"

inline std::string report_fixture(const std::string& name) {
  return read_whole_file(std::string(KORDAX_SOURCE_DIR) + "/tests/reports/fixtures/" + name);
}

// Odd values the editors accept (or a stored load may hold), each in one field of
// the sample load, and a text its reports must then hold.
struct OddReportLoad {
  const char* what;
  std::size_t field;  // index into load_field_slots
  const char* text;
  const char* table_file_row;  // the 100-yard row of the table file, from its start
};

inline constexpr OddReportLoad odd_report_loads[] = {
    {"negative zero", 15, "-5",
     "100      2579.48   2215.75    0.11166    -2.341    -33.952    0.8"},
    {"zero of 0", 15, "0", "100      2579.48   2215.75    0.11166    -2.341    -----    0.8"},
    {"zero beyond the model", 15, "1e6",
     "100      2579.48   2215.75    0.11166    -2.341    -----    0.8"},
    {"no velocity", 10, "0", "100      ----   ----    -------    -----    -----    ---"},
    {"sight height 1e63", 14, "1e63",
     "100      2579.48   2215.75    0.11166    -2.341    "
     "-500000000000000028928979971363484913696689344587520219086323712.000    0.8"},
    {"bullet weight 9e9", 13, "9e9",
     "100      2579.48   132945025699.88    0.11166    -2.341    1.866    0.8"},
    {"temperature 9e99", 3, "9e99", ""},
};

inline void use_odd_report_load(LoadSlot& current_load, const OddReportLoad& odd) {
  use_sample_load(current_load);
  const LoadFieldSlot& slot = load_field_slots[odd.field];
  set_field_text(reinterpret_cast<char*>(&current_load.text) + slot.offset, slot.bytes, odd.text);
  parse_slot_fields(current_load);
  derive_load(current_load);
}

// Whether no line of a report holds "nan" or "inf" (a line may be as long as its
// numbers make it); the lines end at "\n" or "\r".
inline ::testing::AssertionResult shows_no_nan_or_inf(const std::string& report) {
  std::size_t start = 0;
  while (start < report.size()) {
    std::size_t end = report.find_first_of("\n\r", start);
    if (end == std::string::npos) end = report.size();
    std::string line = report.substr(start, end - start);
    for (const char* bad : {"nan", "inf"}) {
      if (line.find(bad) != std::string::npos) return ::testing::AssertionFailure() << line;
    }
    start = end + 1;
  }
  return ::testing::AssertionSuccess();
}
