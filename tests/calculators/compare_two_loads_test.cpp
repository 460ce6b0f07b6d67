// The Compare command: the opening choice, the second load copied or picked and
// edited on its own forms, its corrections, and the way out in every case.
#include "calculators/compare_two_loads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "calculators/comparison_test_support.h"
#include "engine/engine_loads.h"
#include "shell/program.h"

namespace {
// Drives the Compare command with queued keys, from its opening choice or through the whole
// program, and then inspects the two load slots and the screens recorded on the way. The working
// load is current_load and the compared one second_load; slot_select says which is in use and has
// to be back at 0 when the command returns. Expected columns are computed by the engine from the
// same slot, so the tests check that the right load reaches the right place without fixed
// trajectory figures. The last test skips the keys and calls prepare_second_load directly.
constexpr int black = 0, blue = 1, red = 4, grey = 7, white = 15, blinking_yellow = 30;
constexpr int first_row = 9, last_row = 19;

class CompareTwoLoads : public ComparisonTest {
 protected:
  // Writes the text and parses the slot again so that its numbers follow. The corrected values are
  // not renewed here; that is left to prepare_second_load.
  void set_second_text(char* field, std::size_t bytes, const char* text) {
    set_field_text(field, bytes, text);
    parse_slot_fields(second_load);
  }
};

// Expands to two arguments, the field and its size. It has to be a macro because sizeof must see
// the array member itself; inside a function taking char* it would give the size of a pointer.
#define SECOND_FIELD(name) second_load.text.name, sizeof second_load.text.name

TEST_F(CompareTwoLoads, NewLoadLeftAsCopiedGivesTwoEqualColumns) {
  // One Esc accepts the environment form, the next the load form, and x leaves the table.
  type({keys::of_char('n'), keys::esc, keys::esc, keys::of_char('x')});
  compare_from_menu(display, program.loads);
  EXPECT_EQ(keyboard.keys_left(), 0u);
  EXPECT_EQ(slot_select, 0);
  // Only the text image is compared, since the fields worked out from it are not part of
  // load_image_size.
  EXPECT_EQ(std::memcmp(&second_load.text, &current_load.text, load_image_size), 0);
  const TextScreen& table = before_last_key();
  EXPECT_TRUE(centred(table, 3, "COMPARE TWO LOADS"));
  for (int row = first_row; row <= last_row; ++row) {
    // Eleven rows at 50 yards: row 9 is range 0 and row 19 is 500.
    double range = (row - first_row) * 50.0;
    EXPECT_EQ(text_at(table, row, 8, 4), format_text("%-4.0f", range));
    EXPECT_EQ(shown_columns(table, row, 2), shown_columns(table, row, 1)) << row;
    EXPECT_EQ(shown_columns(table, row, 1), expected_columns(current_load, range)) << row;
  }
  EXPECT_EQ(cell_at(table, first_row, 15).colour, white);
  EXPECT_EQ(cell_at(table, first_row, 22).colour, 14);
  EXPECT_EQ(text_at(table, 21, 1, 12), "   Load 1 - ");
  EXPECT_EQ(text_at(table, 22, 1, 12), "   Load 2 - ");
}

TEST_F(CompareTwoLoads, LoadsDifferingInBulletWeightDifferOnlyInEnergy) {
  // The first Esc passes the environment form; three Downs on the load form then reach the bullet
  // weight.
  type({keys::of_char('n'), keys::esc, keys::down, keys::down, keys::down});
  type(typed_over("300", 3));
  type({keys::esc, keys::of_char('x')});
  compare_from_menu(display, program.loads);
  EXPECT_EQ(second_load.bullet_weight, 300);
  EXPECT_EQ(current_load.bullet_weight, 150);
  const TextScreen& table = before_last_key();
  for (int row = first_row; row <= last_row; ++row) {
    ShownColumns first = shown_columns(table, row, 1);
    ShownColumns second = shown_columns(table, row, 2);
    // Bullet weight does not enter the flight here, only the coefficient does, so velocity, path
    // and drift must agree to the last digit shown.
    EXPECT_EQ(second.velocity, first.velocity) << row;
    EXPECT_EQ(second.path, first.path) << row;
    EXPECT_EQ(second.drift, first.drift) << row;
    // Each energy is rounded to a whole foot-pound, so twice the first is within 1.
    EXPECT_NEAR(std::stod(second.energy), 2 * std::stod(first.energy), 1.0) << row;
    EXPECT_NE(second.energy, first.energy) << row;
  }
}

// Through the menu: D, the default database, its first load, Esc on both forms.
TEST_F(CompareTwoLoads, PickedRecordIsComparedAsSavedAndTheMainTableStaysTheWorkingLoads) {
  std::filesystem::copy_file(std::string(KORDAX_SOURCE_DIR) + "/examples/start.up", "start.up");
  write_whole_file("kordax.dta", seven_mm_record_bytes());
  type({keys::enter, keys::of_char('m'), keys::of_char('d'), keys::enter, keys::of_char('s')});
  type({keys::of_char('1'), keys::enter, keys::esc, keys::esc, keys::of_char('x')});
  type(keys::of_char('q'));
  // Only the program name is passed, so the load to compare comes from the keys alone.
  const char* argv[] = {"kordax"};
  run_program(display, program, 1, argv);
  EXPECT_EQ(keyboard.keys_left(), 0u);
  EXPECT_EQ(slot_select, 0);
  LoadSlot saved = seven_mm_slot();
  EXPECT_EQ(std::memcmp(&second_load.text, &saved.text, load_image_size), 0);
  // The record's corrections, computed on their own: 3000 ft/s less 2 inches at
  // 25 ft/s and the head wind of 10 mph at -30 degrees.
  EXPECT_NEAR(second_load.corrected_velocity, 3000 - 50 - std::cos(30 / 57.29578) * 14.67, 1e-4);
  // The program has gone back to the main table and quit by now, so the comparison has to be
  // fetched from the recorded screens.
  const TextScreen& table = screen_showing(3, "COMPARE TWO LOADS");
  for (int row = first_row; row <= last_row; ++row) {
    double range = (row - first_row) * 50.0;
    EXPECT_EQ(shown_columns(table, row, 2), expected_columns(second_load, range)) << row;
    EXPECT_EQ(shown_columns(table, row, 1), expected_columns(current_load, range)) << row;
  }
  EXPECT_EQ(text_at(table, 22, 1, 79),
            "   Load 2 - 7mm Rem Mag                    160 grain bullet, " +
                format_text("%4.3f", second_load.corrected_bc) + " B.C." + std::string(8, ' '));
  // The last key is the q that quits, so this is the main table as redrawn after the comparison.
  const TextScreen& main_table = before_last_key();
  EXPECT_EQ(text_at(main_table, 8, 5, 17), "   0      2800   ");
  EXPECT_EQ(text_at(main_table, 3, 21, 15), ".308 Winchester");
}

TEST_F(CompareTwoLoads, LeavingBeforeTheFormsLeavesTheSecondLoadAlone) {
  struct Case {
    std::vector<uint16_t> typed;
    const char* what;
  } cases[] = {
      {{keys::of_char('x'), keys::of_char('Q'), keys::enter, keys::up, keys::esc},
       "Esc at the choice, other keys ignored"},
      {{keys::of_char('D'), keys::esc}, "Esc at the database's file choice"},
      {{keys::of_char('d'), keys::enter, keys::of_char('E')}, "Exit from the picker"},
  };
  second_load = seven_mm_slot();
  // A marker that preparing this load would overwrite, so same_slot also catches a slot that was
  // recomputed without any change to its texts.
  second_load.corrected_velocity = 1234;
  LoadSlot before = second_load;
  for (const Case& c : cases) {
    type(c.typed);
    compare_from_menu(display, program.loads);
    EXPECT_EQ(keyboard.keys_left(), 0u) << c.what;
    EXPECT_EQ(slot_select, 0) << c.what;
    EXPECT_TRUE(same_slot(second_load, before)) << c.what;
  }
  const TextScreen& choice = screen_showing(17, "<N> to create a new load");
  EXPECT_TRUE(centred(choice, 13, "You may either select a load from the database, or "));
  EXPECT_TRUE(centred(choice, 14, "enter a new load from scratch if one doesn't exist."));
  EXPECT_TRUE(centred(choice, 16, "Hit: <D> to select from the database, or"));
  EXPECT_TRUE(centred(choice, 17, "     <N> to create a new load           "));
  EXPECT_EQ(cell_at(choice, 16, 20).colour, red);
  EXPECT_EQ(cell_at(choice, 16, 20).background, grey);
}

TEST_F(CompareTwoLoads, SecondLoadFormsShowTheirOwnTextsAndTakeAnyAltitude) {
  type({keys::of_char('n')});
  type(typed_over("20000", 5));
  // The two Enters move from the altitude in row 7 to the pressure in row 9.
  type({keys::enter, keys::enter, keys::esc});  // the pressure row is active before Esc
  type({keys::down, keys::down, keys::esc, keys::of_char('x')});
  compare_from_menu(display, program.loads);
  EXPECT_EQ(std::string(second_load.text.altitude), "20000");
  // The number is held to 15000 while the text keeps the 20000 that was typed.
  EXPECT_EQ(second_load.altitude_thousands, 15000);
  EXPECT_EQ(std::string(current_load.text.altitude), "0    ");

  const TextScreen& environment = screen_showing(3, "ENVIRONMENTAL VARIABLES - LOAD 2");
  EXPECT_TRUE(centred(environment, 3, "ENVIRONMENTAL VARIABLES - LOAD 2"));
  EXPECT_EQ(text_at(environment, 11, 5, 27), "Enter Angle of wind to LOS:");
  EXPECT_EQ(text_at(environment, 13, 5, 20), "Enter Step Distance:");
  EXPECT_EQ(cell_at(environment, 11, 5).colour, white);
  EXPECT_EQ(cell_at(environment, 7, 48).colour, white);
  EXPECT_EQ(cell_at(environment, 7, 48).background, black);
  struct Line {
    int row;
    const char* text;
    int colour;
  } lines[] = {
      {18, "These screens allows you to edit the selected load, to accept", blinking_yellow},
      {19, "   the load as it was saved in the database hit <ESC> twice. ", blinking_yellow},
      {20, "                     -------///-------                       ", blue},
      {21, "Use Up/Dn arrow keys to select a variable to edit. Type in a ", red},
      {22, "new value then select another variable, or <ESC> to continue.", red}};
  for (const Line& line : lines) {
    // Trailing blanks count in the centring: these lines are 61 characters long and start at
    // column (80 - 61) / 2 = 9. The load form's row 21 lacks the last blank, so its 60 characters
    // start at column 10.
    EXPECT_TRUE(centred(environment, line.row, line.text)) << line.row;
    EXPECT_EQ(cell_at(environment, line.row, 40).colour, line.colour) << line.row;
    EXPECT_EQ(cell_at(environment, line.row, 40).background, grey) << line.row;
  }
  EXPECT_EQ(text_at(environment, 17, 5, 1), "┌");  // the box's corner
  // Row 9 becomes active on both forms in this run, so the screen passed in tells which form is
  // meant.
  const TextScreen& pressure_active = screen_with_active_row(9, &environment);
  EXPECT_TRUE(centred(pressure_active, 3, "ENVIRONMENTAL VARIABLES - LOAD 2"));
  std::string box_top = "┌";
  // With its two corners the edge is 71 cells wide, columns 5 to 75.
  for (int i = 0; i < 69; ++i) box_top += "─";
  EXPECT_EQ(text_at(pressure_active, 17, 5, 71), box_top + "┐");  // no hint over the box

  // The coefficient row active
  const TextScreen& load =
      screen_with_active_row(9, &screen_showing(3, "LOAD/RIFLE VARIABLES - LOAD 2"));
  EXPECT_TRUE(centred(load, 3, "LOAD/RIFLE VARIABLES - LOAD 2"));
  EXPECT_EQ(text_at(load, 12, 5, 20), "Set Standard Barrel:");
  EXPECT_EQ(text_at(load, 13, 5, 30), "Enter Sight Height above bore:");
  EXPECT_EQ(text_at(load, 15, 5, 21), "Enter Cartridge name:");
  EXPECT_EQ(text_at(load, 17, 5, 20), std::string(20, ' '));
  EXPECT_TRUE(centred(load, 21, "Use Up/Dn arrow keys to select a variable to edit. Type in a"));
  EXPECT_TRUE(centred(load, 22, "new value then select another variable, or <ESC> to continue."));
  EXPECT_EQ(cell_at(load, 22, 10).colour, red);
  EXPECT_EQ(text_at(load, 18, 5, 10), std::string(10, ' '));  // the box starts at row 20
}

TEST_F(CompareTwoLoads, SecondLoadTakesItsBarrelLossAndWindFromItsOwnTexts) {
  // The copied load has a standard barrel of 24 inches. At 3100 ft/s each inch is worth 25 ft/s,
  // so 22 inches give 3100 - 50 = 3050 and 26 give 3150. At 1999 ft/s the four missing inches cost
  // nothing. The wind of 10 mph is 14.67 ft/s, taken off at angle 0 and added at 180.
  struct Case {
    const char* velocity;
    const char* barrel;
    const char* wind_angle;
    double corrected_velocity;
  } cases[] = {
      {"3100", "22", "90 ", 3050},
      {"3100", "26", "90 ", 3150},
      {"2800", "24", "0  ", 2800 - 14.67},
      {"1999", "20", "180", 1999 + 14.67},
  };
  for (const Case& c : cases) {
    // Starts again from the working load, so no text of the previous case remains.
    second_load = current_load;
    set_second_text(SECOND_FIELD(muzzle_velocity), c.velocity);
    set_second_text(SECOND_FIELD(barrel_length), c.barrel);
    set_second_text(SECOND_FIELD(wind_angle), c.wind_angle);
    set_second_text(SECOND_FIELD(ballistic_coefficient), ".300");
    // Calling prepare_second_load directly means selecting the second slot by hand, and putting
    // slot_select back to 0 at the end of the case.
    slot_select = 1;
    prepare_second_load(program.loads);
    EXPECT_NEAR(second_load.corrected_velocity, c.corrected_velocity, 1e-6) << c.velocity;
    EXPECT_NEAR(current_load.corrected_velocity, 2800, 1e-6);
    // The zero drop is the second load's own: at its zero range its path is 0.
    if (std::string(c.wind_angle) == "90 ") {
      TableRow at_zero = table_row(second_load, second_load.zero_range);
      EXPECT_NEAR(at_zero.path, 0, 1e-6) << c.velocity;
    }
    slot_select = 0;
  }
}
}  // namespace
