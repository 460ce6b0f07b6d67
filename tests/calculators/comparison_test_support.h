// Support for the comparison tests: the sample load shown on the main table, the
// 7mm record as a second load, and the values of a comparison table's columns.
#pragma once

#include <cstdlib>
#include <string>

#include "engine/load_state.h"
#include "engine/trajectory.h"
#include "loads/database_fixtures.h"
#include "loads/form_test_support.h"
#include "shell/main_screen.h"
#include "text/number_format.h"

// Whether the row shows the text centred as write_line centres it.
inline bool centred(const TextScreen& screen, int row, const std::string& text) {
  int length = static_cast<int>(text.size());
  return text_at(screen, row, (80 - length) / 2, length) == text;
}

// One load's shown values on a row of the comparison table.
struct ShownColumns {
  std::string velocity, energy, path, drift;
  bool operator==(const ShownColumns&) const = default;
};

inline ShownColumns shown_columns(const TextScreen& screen, int row, int load) {
  if (load == 1) {
    return {text_at(screen, row, 15, 4), text_at(screen, row, 29, 4), text_at(screen, row, 43, 6),
            text_at(screen, row, 60, 5)};
  }
  return {text_at(screen, row, 22, 4), text_at(screen, row, 36, 4), text_at(screen, row, 51, 6),
          text_at(screen, row, 68, 5)};
}

// The columns a load's own table row shows, computed with the engine for that slot.
inline ShownColumns expected_columns(const LoadSlot& load, double range) {
  TableRow row = table_row(load, range);
  return {format_text("%4.0f", row.velocity), format_text("%4.0f", row.energy),
          format_text("%6.2f", row.path), format_text("%5.2f", row.drift)};
}

// The sample load as the menu leaves it (its main table drawn), printing into a file.
class ComparisonTest : public FormTest {
 protected:
  ComparisonTest() {
    setenv("KORDAX_PRINTER", "printer.out", 1);
    draw_main_table(display, current_load);
  }
  ~ComparisonTest() override { unsetenv("KORDAX_PRINTER"); }

  // The 7mm record in the second slot, read, derived and sighted in as the
  // comparison would prepare it.
  void use_seven_mm_second_load() {
    second_load = seven_mm_slot();
    parse_slot_fields(second_load);
    derive_load(second_load);
    store_zero_drop(second_load);
  }

  TemporaryFolder folder;
};
