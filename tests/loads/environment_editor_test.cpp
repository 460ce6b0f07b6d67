// The environment editor: its screen, the accepted values of each row, the numbers
// it keeps, the pressure hint and the moves between rows.
#include "loads/environment_editor.h"

#include <gtest/gtest.h>

#include "loads/form_test_support.h"
#include "screen/field_editor.h"
#include "support/recorded_screen.h"

namespace {
using EnvironmentEditor = FormTest;

// Widths of the seven fields in form order, so index 0 is screen row 7 and index 6 is row 13.
// Typed values are padded to these widths to overwrite whatever the field held before.
constexpr int field_characters[7] = {5, 3, 5, 2, 3, 2, 3};

// Lists the texts in the same order as field_characters; the two must change together. Returning a
// string makes the tests compare contents, padding blanks included.
std::string text_of_row(const LoadSlot& load, int index) {
  const LoadImage& t = load.text;
  const char* fields[7] = {t.altitude,   t.temperature,     t.pressure,     t.wind_speed,
                           t.wind_angle, t.elevation_angle, t.step_distance};
  return fields[index];
}

// Esc is the only key typed, so the screen examined is the form as first drawn, with the sample
// load's values.
TEST_F(EnvironmentEditor, DrawsTheFormWithTheFirstRowActive) {
  type(keys::esc);
  edit_environment(display, current_load);
  const TextScreen& form = screen_showing(3, "ENVIRONMENTAL VARIABLES");
  EXPECT_EQ(text_at(form, 3, 11, 58), title_line("ENVIRONMENTAL VARIABLES"));
  // Column 28 holds the title's first letter: 23 characters centred in 80 columns start at (80 -
  // 23) / 2 = 28.
  EXPECT_EQ(cell_at(form, 3, 28).colour, 4);
  EXPECT_EQ(text_at(form, 8, 1, 50), form_line("Enter Ambient Air Temp:", "59 "));
  EXPECT_EQ(text_at(form, 13, 1, 50), form_line("Enter Step Distance for table:", "50 "));
  // Row 13 stands for a row not being edited: its value is colour 14 on 1, while the active row's
  // value below is 7 on 0.
  EXPECT_EQ(cell_at(form, 13, 5).colour, 7);
  EXPECT_EQ(cell_at(form, 13, 48).colour, 14);
  EXPECT_EQ(cell_at(form, 13, 48).background, 1);
  EXPECT_EQ(text_at(form, 7, 48, 9), "0      <-");
  EXPECT_EQ(active_row(form), 7);
  // The dark background covers the five characters of the altitude and one cell more, columns 48
  // to 53; column 54 is back on the form's own background.
  for (int column = 48; column < 54; ++column) EXPECT_EQ(cell_at(form, 7, column).background, 0);
  EXPECT_EQ(cell_at(form, 7, 48).colour, 7);
  EXPECT_EQ(cell_at(form, 7, 54).background, 1);
  EXPECT_EQ(text_at(form, 21, 8, 61),
            "   Use Up/Dn arrow keys to select a variable. Edit value and ");
  EXPECT_EQ(cell_at(form, 21, 5).character, U'│');
  EXPECT_EQ(text_at(form, 22, 8, 54), "        <ENTER>. Then select another or <ESC> to exit.");
  // Column 15 is the U of "Up/Dn" and column 20 the blank after it, so the key names stand out
  // from the colour of the sentence.
  EXPECT_EQ(cell_at(form, 21, 15).colour, 1);
  EXPECT_EQ(cell_at(form, 21, 20).colour, 4);
  // The pressure hint's row stays blank while the altitude row is active.
  EXPECT_EQ(text_at(form, 17, 5, 20), std::string(20, ' '));
  // Leaving clears the screen and the remembered Esc.
  EXPECT_EQ(screen_row_text(display.screen, 3), std::string(80, ' '));
}

// Text without a number fares as 0 would: "abc" passes as an altitude, but "x" and an empty text
// fall outside the ranges for pressure and step distance.
TEST_F(EnvironmentEditor, AcceptsOnlyTheValuesOfEachRow) {
  // Rows with an empty correction have no refused case below. Adding one needs a correction that
  // the row accepts, or the form would not end on the keys typed.
  const char* corrections[7] = {"1000", "", "30.00", "", "", "", "25"};
  const ValueCase cases[] = {
      {0, "15000", true}, {0, "15001", false}, {0, "-500", true}, {0, "abc", true},
      {1, "-40", true},   {2, "15.0", true},   {2, "35.0", true}, {2, "14.9", false},
      {2, "35.1", false}, {2, "", false},      {2, "x", false},   {3, "99", true},
      {4, "-90", true},   {5, "-5", true},     {6, "1", true},    {6, "101", true},
      {6, "0", false},    {6, "102", false},   {6, "", false},    {6, "-3", false},
  };
  // The refusal's ERROR stands over the row's marker; leaving clears the form.
  check_values_of_each_row(
      {edit_environment, field_characters, corrections, text_of_row, "ERROR", 55, false}, cases);
}

TEST_F(EnvironmentEditor, KeepsTheNumbersOfEveryField) {
  LoadImage texts = current_load.text;
  second_load = current_load;
  // Clearing every number but keeping the texts means that a number found afterwards was set by
  // the editor, not left from the sample load.
  current_load = LoadSlot{};
  current_load.text = texts;
  const char* typed[7] = {"12345", "-10", "25.5", "7", "45", "-5", "25"};
  // No Esc is needed: the seventh Enter falls on the last row and leaves the form.
  for (int i = 0; i < 7; ++i) {
    type(typed_over(typed[i], field_characters[i]));
    type(keys::enter);
  }
  edit_environment(display, current_load);
  EXPECT_EQ(keyboard.keys_left(), 0u);
  // The altitude is kept in feet but cut to whole thousands: 12345 becomes 12000.
  EXPECT_EQ(current_load.altitude_thousands, 12000);
  EXPECT_DOUBLE_EQ(current_load.temperature, -10);
  EXPECT_DOUBLE_EQ(current_load.pressure, 25.5);
  EXPECT_DOUBLE_EQ(current_load.wind_speed, 7);
  EXPECT_DOUBLE_EQ(current_load.wind_angle, 45);
  EXPECT_EQ(current_load.elevation_angle, -5);
  EXPECT_EQ(current_load.step_distance, 25);
  // The load's own numbers and the corrections are left to the load editor and the menu.
  EXPECT_EQ(current_load.ballistic_coefficient, 0);
  EXPECT_EQ(current_load.corrected_bc, 0);
  // The copy taken before the edit must not change, as the editor works only on the slot it is
  // given.
  EXPECT_STREQ(second_load.text.altitude, "0    ");
  EXPECT_EQ(second_load.altitude_thousands, 0);
}

// Esc is typed on the altitude row, so the pressure and the other fields are read without being
// visited.
TEST_F(EnvironmentEditor, ReadsAllNumbersOnOpeningEvenWhenLeftAtOnce) {
  LoadImage texts = current_load.text;
  set_field_text(texts.pressure, sizeof texts.pressure, "28.00");
  set_field_text(texts.altitude, sizeof texts.altitude, "2500 ");
  current_load = LoadSlot{};
  current_load.text = texts;
  type(keys::esc);
  edit_environment(display, current_load);
  // 2500 gives 2000, not 3000: the altitude is cut down, not rounded up.
  EXPECT_EQ(current_load.altitude_thousands, 2000);
  EXPECT_DOUBLE_EQ(current_load.temperature, 59);
  EXPECT_DOUBLE_EQ(current_load.pressure, 28.0);
  EXPECT_DOUBLE_EQ(current_load.wind_speed, 10);
  EXPECT_DOUBLE_EQ(current_load.wind_angle, 90);
  EXPECT_EQ(current_load.step_distance, 50);
}

TEST_F(EnvironmentEditor, PressureHintShowsTheStandardPressureOfTheAltitudeTyped) {
  const struct {
    const char* altitude;
    const char* hint;
  } cases[] = {
      {"5000", "If unknown, use 25.55, ICAO standard pressure for input altitude."},
      {"0", "If unknown, use 29.92, ICAO standard pressure for input altitude."},
      {"-1e9", "If unknown, use -----, ICAO standard pressure for input altitude."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.altitude);
    // The previous case left its altitude and pressure in the load, and its screens would satisfy
    // the searches below.
    use_sample_load();
    keyboard.shown.clear();
    type(typed_over(c.altitude, 5));
    // The first Enter ends the altitude and the second passes the temperature, so 10.00 is typed
    // in the pressure row, where it is refused for being below 15.0.
    type({keys::enter, keys::enter});
    type(typed_over("10.00", 5));
    type(keys::enter);
    type(typed_over("30.00", 5));
    type({keys::enter, keys::esc});
    edit_environment(display, current_load);
    const TextScreen& temperature_active = screen_with_active_row(8);
    const TextScreen& pressure_active = screen_with_active_row(9);
    EXPECT_EQ(text_at(temperature_active, 17, 5, 66), std::string(66, ' '));
    EXPECT_EQ(text_at(pressure_active, 17, 5, 65), c.hint);
    EXPECT_EQ(cell_at(pressure_active, 17, 5).colour, 14);
    // Still shown while the refused pressure is typed again, erased once accepted.
    EXPECT_EQ(text_at(screen_showing(9, "ERROR"), 17, 5, 65), c.hint);
    EXPECT_EQ(text_at(before_last_key(), 17, 5, 71), std::string(71, ' '));
    EXPECT_EQ(active_row(before_last_key()), 10);
  }
}

struct MoveCase {
  const char* name;
  std::vector<uint16_t> keys_before;  // the last key then is Esc
  // Screen row, 7 to 13, that is active while the program waits for the final Esc.
  int active_row;
};

TEST_F(EnvironmentEditor, MovesBetweenRows) {
  std::vector<uint16_t> refused_then_up = {keys::down, keys::down};
  for (auto key : typed_over("10.00", 5)) refused_then_up.push_back(key);
  refused_then_up.push_back(keys::up);
  for (auto key : typed_over("30.00", 5)) refused_then_up.push_back(key);
  std::vector<uint16_t> refused_then_up_and_esc(refused_then_up.begin(), refused_then_up.end() - 1);
  // The Up that ended the refused value is remembered, so this Enter moves from row 9 up to 8
  // instead of down to 10.
  refused_then_up.push_back(keys::enter);
  const MoveCase cases[] = {
      {"enter moves down", {keys::enter}, 8},
      {"down moves down as enter does", {keys::down, keys::down}, 9},
      {"up from the first row to the last", {keys::up}, 13},
      {"down from the last row to the first", {keys::up, keys::down}, 7},
      {"up moves up", {keys::down, keys::down, keys::up}, 8},
      {"a refused value ended with up moves up once corrected", refused_then_up, 8},
      // Esc counts before Up: the form is left from the pressure row.
      {"a refused value ended with up, corrected, ended with esc", refused_then_up_and_esc, 9},
  };
  // The load is not reset between cases; this works because the only value changed is the
  // pressure, which is left at an accepted one.
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    keyboard.shown.clear();
    type(c.keys_before);
    type(keys::esc);
    edit_environment(display, current_load);
    EXPECT_EQ(keyboard.keys_left(), 0u);
    EXPECT_EQ(active_row(before_last_key()), c.active_row);
  }
}

// Up wraps from the first row to the last. Enter there ends the form, whereas Down would wrap to
// the first row.
TEST_F(EnvironmentEditor, EnterOnTheLastRowLeaves) {
  type({keys::up, keys::enter});
  edit_environment(display, current_load);
  EXPECT_EQ(keyboard.keys_left(), 0u);
}

TEST_F(EnvironmentEditor, EscKeepsTheTextTypedInTheActiveRow) {
  type(keys::down);
  type(typed_over("-2", 3));
  type(keys::esc);
  edit_environment(display, current_load);
  // The stored text keeps the blank that fills the three-character field, and the number is read
  // from it as well.
  EXPECT_STREQ(current_load.text.temperature, "-2 ");
  EXPECT_DOUBLE_EQ(current_load.temperature, -2);
}
}  // namespace
