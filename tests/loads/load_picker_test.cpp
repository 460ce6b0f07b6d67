// The load picker: it fills only the second load, with the numbers it reads, and
// leaves it alone when left without a choice.
#include "loads/load_picker.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/engine_loads.h"
#include "loads/database_fixtures.h"
#include "loads/database_screen_support.h"
#include "screen/text_screen.h"
#include "support/recorded_screen.h"

namespace {
using namespace database_tests;
// The second load starts with sevens in the numbers the pick must not touch, so any overwritten
// one shows. The first load holds the same 7 mm load, and its text therefore serves as the
// expected image.
TEST_F(DatabaseScreen, PickerFillsOnlyTheSecondSlotWithTheNumbersItReads) {
  write_whole_file("kordax.dta", numbered_record_bytes(0) + seven_mm_record_bytes('j'));
  current_load = seven_mm_slot();
  LoadSlot first_before = current_load;
  second_load.wind_angle = 77;
  second_load.wind_speed = 7;
  second_load.altitude_thousands = 7000;
  second_load.elevation_angle = 7;
  second_load.step_distance = 70;
  second_load.bullet_diameter = 0.7;
  second_load.corrected_velocity = 777;
  keyboard.type({keys::enter, keys::of_char('s')});
  // The number typed counts from 1, so 2 names the 7 mm record, which lies second in the file.
  type_number("2");
  EXPECT_EQ(pick_second_load(display, second_load), PickResult::selected);
  EXPECT_TRUE(same_slot(current_load, first_before));
  // The text image is taken over whole, bullet diameter included, although the diameter number
  // checked below stays at 0.7.
  EXPECT_EQ(std::memcmp(&second_load.text, &first_before.text, load_image_size), 0);
  EXPECT_EQ(second_load.ballistic_coefficient, 0.5);
  EXPECT_EQ(second_load.temperature, 40);
  EXPECT_EQ(second_load.pressure, 25);
  EXPECT_EQ(second_load.bullet_weight, 160);
  EXPECT_EQ(second_load.sight_height, 1.5);
  EXPECT_EQ(second_load.zero_range, 300);
  EXPECT_EQ(second_load.barrel_length, 22);
  EXPECT_EQ(second_load.standard_barrel, 24);
  EXPECT_EQ(second_load.wind_angle, 77);
  EXPECT_EQ(second_load.wind_speed, 7);
  EXPECT_EQ(second_load.altitude_thousands, 7000);
  EXPECT_EQ(second_load.elevation_angle, 7);
  EXPECT_EQ(second_load.step_distance, 70);
  EXPECT_EQ(second_load.bullet_diameter, 0.7);
  EXPECT_EQ(second_load.corrected_velocity, 777);
  EXPECT_EQ(slot_select, 0);
}

// Three visits leave in three ways: Esc at once, a capital E, and a small e after viewing a
// record. The keys are queued beforehand, so each visit must use up just its own, or the next one
// starts on the wrong key.
TEST_F(DatabaseScreen, PickerLeftWithoutAChoiceLeavesTheSecondSlotAsItWas) {
  write_numbered_database("kordax.dta", 3);
  second_load = seven_mm_slot();
  LoadSlot before = second_load;
  keyboard.type(keys::esc);
  keyboard.type({keys::enter, keys::of_char('E')});
  keyboard.type({keys::enter, keys::of_char('V')});
  type_number("1");
  keyboard.type({keys::enter, keys::of_char('e')});
  for (int visit = 0; visit < 3; ++visit)
    EXPECT_EQ(pick_second_load(display, second_load), PickResult::cancelled);
  EXPECT_TRUE(same_slot(second_load, before));
  const TextScreen& view = keyboard.first_screen_showing(24, "<<   Hit any key to return   >>");
  // Number 1 was typed, but the fixture counts its loads from 0.
  EXPECT_TRUE(row_shows(view, 3, "Load 0"));
  EXPECT_EQ(text_on(display.screen, 22, 23, 34), "Next, Previous, Select, View, Exit");
  // These are the columns of the key letters. The line starts at 23; "Next, " takes 6 characters,
  // which puts P at 29, and "Previous, " takes 10, which puts S at 39.
  for (int column : {23, 29, 39, 47, 53})
    EXPECT_EQ(screen_cell(display.screen, 22, column).colour, 12) << column;
}
}  // namespace

// The picker's help names the picker's keys: no adding or deleting, E leaves.
namespace {
using namespace database_tests;
TEST_F(DatabaseScreen, PickerHelpTellsThePickersOwnKeys) {
  write_numbered_database("kordax.dta", 3);
  // The semicolon opens the help, the blank closes it and e leaves the picker.
  keyboard.type({keys::enter, keys::of_char(';'), keys::of_char(' '), keys::of_char('e')});
  EXPECT_EQ(pick_second_load(display, second_load), PickResult::cancelled);
  const TextScreen& help = keyboard.first_screen_showing(3, "DATABASE HELP SCREEN");
  for (int row = 7; row <= 20; ++row) {
    EXPECT_FALSE(row_shows(help, row, "Create a new record")) << row;
    EXPECT_FALSE(row_shows(help, row, "Delete a record")) << row;
    EXPECT_FALSE(row_shows(help, row, "Esc, X")) << row;
  }
  EXPECT_TRUE(row_shows(help, 13, "Esc, E  -----"));
  EXPECT_TRUE(row_shows(help, 11, "S  ----------"));
}
}  // namespace
