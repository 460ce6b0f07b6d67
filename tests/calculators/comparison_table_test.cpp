// The comparison table: its ranges by the working load's step, the drift it leaves
// behind, the printout and a load the model cannot fly.
#include "calculators/comparison_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "calculators/comparison_test_support.h"
#include "text/fitted_text.h"

namespace {
// Calls show_comparison directly on two prepared slots and checks the cells of the table and the
// text sent to printer.out. A changed load goes through a fixed order: its text is set,
// parse_slot_fields turns the texts into numbers, derive_load works out the corrections and
// store_zero_drop sights it in; a test may stop early when the later steps do not matter to it.
// Expected values come from the engine for the same slot, and number_dashes gives what stands in
// for a value that cannot be shown.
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
  // Parses but does not derive, so corrected values and the zero drop stay as they were.
  static void set_step(LoadSlot& load, const char* step) {
    set_field_text(load.text.step_distance, sizeof load.text.step_distance, step);
    parse_slot_fields(load);
  }
};

TEST_F(ComparisonTable, StepsByTheWorkingLoad) {
  set_step(current_load, "25 ");
  use_seven_mm_second_load();
  // A different step in the second load shows that it is ignored: the last row is 10 x 25 = 250
  // yards for both loads.
  set_step(second_load, "50 ");
  type(keys::of_char('x'));
  show_comparison(display, program.loads);
  EXPECT_EQ(slot_select, 0);
  for (int k = 0; k <= 10; ++k) {
    EXPECT_EQ(text_at(display.screen, 9 + k, 5, 7), format_text("   %-4.0f", k * 25.0)) << k;
  }
  EXPECT_EQ(text_at(display.screen, 20, 1, 80), std::string(80, ' '));
  EXPECT_EQ(shown_columns(display.screen, 19, 2), expected_columns(second_load, 250));
  EXPECT_EQ(read_whole_file("printer.out"), "");
}

TEST_F(ComparisonTable, PrintsBothLoadsAndLeavesTheQuestionOnScreen) {
  use_seven_mm_second_load();
  type({keys::of_char('P'), keys::enter});
  show_comparison(display, program.loads);
  EXPECT_EQ(keyboard.keys_left(), 0u);
  EXPECT_EQ(read_whole_file("printer.out"), comparison_fixture("sample_and_seven_mm.txt"));
  EXPECT_TRUE(centred(display.screen, 13, "Make sure your printer has paper, and is turned on."));
  EXPECT_FALSE(screen_holds(display.screen, "STAND BY"));
  EXPECT_EQ(display.screen.background, 1);
  EXPECT_EQ(slot_select, 0);
}

TEST_F(ComparisonTable, EscAtTheQuestionPrintsNothing) {
  use_seven_mm_second_load();
  type({keys::of_char('p'), keys::esc});
  show_comparison(display, program.loads);
  EXPECT_EQ(keyboard.keys_left(), 0u);
  EXPECT_EQ(read_whole_file("printer.out"), "");
  EXPECT_EQ(display.screen.background, 1);
}

TEST_F(ComparisonTable, LoadThatCannotBeFlownShowsDashesNotNumbers) {
  use_seven_mm_second_load();
  set_field_text(current_load.text.ballistic_coefficient,
                 sizeof current_load.text.ballistic_coefficient, "0");
  parse_slot_fields(current_load);
  derive_load(current_load);
  type({keys::of_char('p'), keys::enter});
  show_comparison(display, program.loads);
  // The printer question has replaced the table on the display, so the table is taken from the
  // recorded screens.
  const TextScreen& table = screen_showing(3, "COMPARE TWO LOADS");
  // The dashes fill the width of each column's format: 4, 4, 6 and 5.
  EXPECT_EQ(shown_columns(table, 10, 1), (ShownColumns{"----", "----", "------", "-----"}));
  EXPECT_EQ(shown_columns(table, 10, 2), expected_columns(second_load, 50));
  std::string printed = read_whole_file("printer.out");
  EXPECT_NE(printed.find("   50     ----  2854   ----  2893   ------    1.61    -----   -0.07\n\r"),
            std::string::npos)
      << printed;
  // These are the spellings printf gives to values that are not finite.
  for (const char* bad : {"nan", "inf"}) {
    EXPECT_FALSE(screen_holds(table, bad)) << bad;
    EXPECT_EQ(printed.find(bad), std::string::npos) << bad;
  }
}
// A second load zeroed at -5 yards flies and has a path; one zeroed at 1e6 has none,
// and values too wide for their place keep off the bars.
TEST_F(ComparisonTable, SecondLoadShowsWhatItCanGiveInItsPlace) {
  struct Case {
    const char* what;
    std::size_t field;
    const char* text;
    bool path_shown;
  } cases[] = {
      {"negative zero", 15, "-5", true},
      {"zero beyond the model", 15, "1e6", false},
      {"sight height 1e63", 14, "1e63", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    use_seven_mm_second_load();
    const LoadFieldSlot& slot = load_field_slots[c.field];
    // Writes through the field's offset in the text image, which lets a case name its field by
    // index alone.
    set_field_text(reinterpret_cast<char*>(&second_load.text) + slot.offset, slot.bytes, c.text);
    parse_slot_fields(second_load);
    // Must follow the parse, as the zero drop depends on the new zero range and sight height. The
    // velocity corrections made by use_seven_mm_second_load still hold.
    store_zero_drop(second_load);
    type(keys::of_char('x'));
    show_comparison(display, program.loads);
    ShownColumns shown = shown_columns(display.screen, 10, 2);
    ShownColumns expected = expected_columns(second_load, 50);
    EXPECT_EQ(shown.velocity, expected.velocity);
    EXPECT_EQ(shown.drift, expected.drift);
    // Only the path falls back to dashes; velocity and drift do not depend on the zero and are
    // still shown.
    EXPECT_EQ(shown.path, c.path_shown ? expected.path : "------");
    for (int row = 9; row <= 19; ++row) {
      for (int column : {27, 41, 58})
        EXPECT_EQ(text_at(display.screen, row, column, 1), "│") << row;
      EXPECT_FALSE(row_shows(display.screen, row, "nan"));
      EXPECT_FALSE(row_shows(display.screen, row, "inf"));
    }
  }
}
// A value wider than its format is shown whole while it fits its room: load 1's up to
// load 2's column, load 2's up to the bar (or the screen's edge); else as dashes.
TEST_F(ComparisonTable, WideValuesAreShownWholeWhileTheyFitTheirRoom) {
  // A room is the distance to the next thing on the row. For velocity, load 1 has 22 - 15 = 7
  // cells and load 2 has 27 - 22 = 5 up to the bar; the last drift has columns 68 to 80, which is
  // 13.
  struct Place {
    int columns[2];
    std::size_t rooms[2];
    const char* format;
    double TableRow::*value;
  };
  const Place places[] = {{{15, 22}, {7, 5}, "%4.0f", &TableRow::velocity},
                          {{29, 36}, {7, 5}, "%4.0f", &TableRow::energy},
                          {{43, 51}, {8, 7}, "%6.2f", &TableRow::path},
                          {{60, 68}, {8, 13}, "%5.2f", &TableRow::drift}};
  // A bullet of 6711 grains at 2800 ft/s carries 116812 foot-pounds; at 700 ft/s
  // and 90-yard steps the path falls past -1000 inches.
  const struct {
    // The energy 116812 takes 6 characters: it fits load 1's 7 cells but not load 2's 5, where
    // dashes appear. A path such as -1000.00 takes 8, which fits load 1's room of 8 but not load
    // 2's 7.
    std::size_t field;
    const char* text;
    const char* step;
  } odd_loads[] = {{13, "6711", "50"}, {10, "700", "90"}};
  int wide_shown = 0, dashed = 0;
  for (int odd_slot = 0; odd_slot < 2; ++odd_slot) {
    for (const auto& odd : odd_loads) {
      SCOPED_TRACE(::testing::Message() << "load " << odd_slot + 1 << " " << odd.text);
      use_sample_load();
      use_seven_mm_second_load();
      LoadSlot& load = load_slots[odd_slot];
      const LoadFieldSlot& slot = load_field_slots[odd.field];
      set_field_text(reinterpret_cast<char*>(&load.text) + slot.offset, slot.bytes, odd.text);
      // Its parse also picks up the odd text written just above, so it has to come before
      // derive_load.
      set_step(load, odd.step);
      derive_load(load);
      store_zero_drop(load);
      // The table steps by the working load, so that load needs the step even when the odd one is
      // load 2.
      set_step(current_load, odd.step);
      type(keys::of_char('x'));
      show_comparison(display, program.loads);
      for (int i = 0; i <= 10; ++i) {
        double range = std::atoi(odd.step) * i;
        for (int s = 0; s < 2; ++s) {
          TableRow row = shown_row(load_slots[s], range);
          for (const Place& place : places) {
            // The width in the format is only a minimum, so a longer value comes out whole and its
            // size can be held against the room.
            std::string text = format_text(place.format, row.*place.value);
            bool fits = text.size() <= place.rooms[s];
            std::string shown = fits ? text : number_dashes(place.format);
            EXPECT_EQ(
                text_at(display.screen, 9 + i, place.columns[s], static_cast<int>(shown.size())),
                shown)
                << "row " << i << ", column " << place.columns[s];
            wide_shown += fits && text.size() > number_dashes(place.format).size();
            dashed += !fits;
          }
        }
      }
    }
  }
  // Without these two checks the loops could pass with no wide value, or no dashed one, ever
  // having been met.
  EXPECT_GT(wide_shown, 0);
  EXPECT_GT(dashed, 0);
}
}  // namespace
