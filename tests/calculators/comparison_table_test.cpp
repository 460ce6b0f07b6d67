// The comparison table: its ranges by the working load's step, the drift it leaves
// behind, the printout and a load the model cannot fly.
#include "calculators/comparison_table.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "calculators/comparison_test_support.h"

namespace {
std::string comparison_fixture(const std::string& name) {
  return read_whole_file(std::string(KORDAX_SOURCE_DIR) + "/tests/calculators/fixtures/" + name);
}

bool screen_holds(const TextScreen& screen, const std::string& text) {
  for (int row = 1; row <= 25; ++row) {
    if (row_shows(screen, row, text)) return true;
  }
  return false;
}

class ComparisonTable : public ComparisonTest {
 protected:
  static void set_step(LoadSlot& load, const char* step) {
    set_field_text(load.text.step_distance, sizeof load.text.step_distance, step);
    parse_slot_fields(load);
  }
};

TEST_F(ComparisonTable, StepsByTheWorkingLoadAndLeavesItsLastDrift) {
  set_step(current_load, "25 ");
  use_seven_mm_second_load();
  set_step(second_load, "50 ");
  current_load.current_drift = -99;
  type(keys::of_char('x'));
  show_comparison();
  EXPECT_EQ(slot_select, 0);
  for (int k = 0; k <= 10; ++k) {
    EXPECT_EQ(text_at(the_screen, 9 + k, 5, 7), format_text("   %-4.0f", k * 25.0)) << k;
  }
  EXPECT_EQ(text_at(the_screen, 20, 1, 80), std::string(80, ' '));
  EXPECT_DOUBLE_EQ(current_load.current_drift, table_row(current_load, 250).drift);
  EXPECT_EQ(shown_columns(the_screen, 19, 2), expected_columns(1, 250));
  EXPECT_EQ(read_whole_file("printer.out"), "");
}

TEST_F(ComparisonTable, PrintsBothLoadsAndLeavesTheQuestionOnScreen) {
  use_seven_mm_second_load();
  type({keys::of_char('P'), keys::enter});
  show_comparison();
  EXPECT_EQ(keyboard.keys_left(), 0u);
  EXPECT_EQ(read_whole_file("printer.out"), comparison_fixture("sample_and_seven_mm.txt"));
  EXPECT_TRUE(centred(the_screen, 13, "Make sure your printer has paper, and is turned on."));
  EXPECT_FALSE(screen_holds(the_screen, "STAND BY"));
  EXPECT_EQ(the_screen.background, 1);
  EXPECT_EQ(slot_select, 0);
}

TEST_F(ComparisonTable, EscAtTheQuestionPrintsNothing) {
  use_seven_mm_second_load();
  type({keys::of_char('p'), keys::esc});
  show_comparison();
  EXPECT_EQ(keyboard.keys_left(), 0u);
  EXPECT_EQ(read_whole_file("printer.out"), "");
  EXPECT_EQ(the_screen.background, 1);
}

TEST_F(ComparisonTable, LoadThatCannotBeFlownShowsDashesNotNumbers) {
  use_seven_mm_second_load();
  set_field_text(current_load.text.ballistic_coefficient,
                 sizeof current_load.text.ballistic_coefficient, "0");
  parse_load_fields();
  derive_load(current_load);
  type({keys::of_char('p'), keys::enter});
  show_comparison();
  const TextScreen& table = screen_showing(3, "COMPARE TWO LOADS");
  EXPECT_EQ(shown_columns(table, 10, 1), (ShownColumns{"----", "----", "  ----", " ----"}));
  EXPECT_EQ(shown_columns(table, 10, 2), expected_columns(1, 50));
  std::string printed = read_whole_file("printer.out");
  EXPECT_NE(printed.find("   50     ----  2854   ----  2893     ----    1.61     ----   -0.07\n\r"),
            std::string::npos)
      << printed;
  for (const char* bad : {"nan", "inf"}) {
    EXPECT_FALSE(screen_holds(table, bad)) << bad;
    EXPECT_EQ(printed.find(bad), std::string::npos) << bad;
  }
}
}  // namespace
