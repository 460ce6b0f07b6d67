// The load editor: its screen, the refused values of each row, the hints, the moves
// between rows and the numbers it brings up to date on leaving.
#include "loads/load_editor.h"

#include <gtest/gtest.h>

#include "loads/form_test_support.h"
#include "screen/field_editor.h"
#include "support/recorded_screen.h"

namespace {
using LoadEditor = FormTest;

constexpr int field_characters[9] = {4, 4, 4, 3, 2, 2, 4, 3, 29};

std::string text_of_row(const LoadSlot& load, int index) {
  const LoadImage& t = load.text;
  const char* fields[9] = {t.muzzle_velocity, t.bullet_diameter, t.ballistic_coefficient,
                           t.bullet_weight,   t.barrel_length,   t.standard_barrel,
                           t.sight_height,    t.zero_range,      t.cartridge};
  return fields[index];
}

TEST_F(LoadEditor, DrawsTheFormWithTheFirstRowActive) {
  type(keys::esc);
  edit_load(display, current_load);
  const TextScreen& form = screen_showing(3, "LOAD/RIFLE VARIABLES");
  EXPECT_EQ(text_at(form, 3, 11, 58), title_line("LOAD/RIFLE VARIABLES"));
  EXPECT_EQ(text_at(form, 12, 1, 50), form_line("Set Barrel Length from loading manual:", "24 "));
  EXPECT_EQ(text_at(form, 15, 1, 76),
            form_line("Enter Cartridge Name:", ".308 Winchester              "));
  EXPECT_EQ(cell_at(form, 15, 5).colour, 7);
  EXPECT_EQ(cell_at(form, 15, 48).colour, 14);
  EXPECT_EQ(text_at(form, 7, 48, 9), "2800   <-");
  EXPECT_EQ(active_row(form), 7);
  EXPECT_EQ(cell_at(form, 7, 48).background, 0);
  EXPECT_EQ(text_at(form, 22, 8, 54), "        <ENTER>. Then select another or <ESC> to exit.");
  EXPECT_EQ(cell_at(form, 21, 15).colour, 1);
  // The screen stays as it is on leaving; the caller redraws.
  EXPECT_EQ(text_on(display.screen, 3, 30, 20), "LOAD/RIFLE VARIABLES");
  EXPECT_EQ(text_on(display.screen, 7, 48, 9), "2800     ");
  EXPECT_EQ(screen_cell(display.screen, 7, 48).background, 1);
}

TEST_F(LoadEditor, RefusesTheValuesOfEachRow) {
  const char* corrections[9] = {"2800", ".308", ".418", "150", "24", "24", "0.5", "200", ""};
  const ValueCase cases[] = {
      {0, "100", true},  {0, "99", false},   {0, "99.9", false}, {0, "fast", false},
      {1, ".177", true}, {1, ".176", false}, {2, "0.05", true},  {2, "0.04", false},
      {2, "", false},    {3, "1", true},     {3, "0.9", false},  {4, "0", false},
      {4, "-5", true},   {5, "0", false},    {5, "-5", true},    {6, "0.1", false},
      {6, "0.11", true}, {6, ".1", false},   {7, "0", false},    {7, "-5", true},
      {8, "", true},
  };
  // The refusal's ERROR stands beside the row's marker; the form stays on the screen.
  check_values_of_each_row(
      {edit_load, field_characters, corrections, text_of_row, "<-   ERROR", 60, true}, cases);
}

// A stored text with control bytes is refused like any other, and shown again as
// the PC's characters: the new line in it does not reach the next row.
TEST_F(LoadEditor, RefusedStoredTextKeepsToItsRow) {
  set_field_text(current_load.text.muzzle_velocity, sizeof current_load.text.muzzle_velocity,
                 "\n\x04"
                 "2");
  type({keys::enter});
  type(typed_over("2800", 4));
  type({keys::esc});
  edit_load(display, current_load);
  const TextScreen& refused = screen_showing(7, "ERROR");
  EXPECT_EQ(text_at(refused, 7, 48, 3), "◙♦2");
  EXPECT_EQ(text_at(refused, 8, 1, 30), "    Enter Bullet Diameter:    ");
}

TEST_F(LoadEditor, ShowsTheHintsOfTheCoefficientAndManualBarrelRows) {
  const std::string coefficient_hint =
      "If unknown, enter .300 and run Coefficient Calculator later.";
  const std::string barrel_hint =
      "If MV is a measured value, make this equal to the actual barrel length.";
  for (int i = 0; i < 6; ++i) type(keys::down);
  type(keys::esc);
  edit_load(display, current_load);
  // The hint row while the row of the form is active.
  auto hint_at_row = [&](int row) { return text_at(screen_with_active_row(row), 17, 5, 71); };
  EXPECT_EQ(hint_at_row(8), std::string(71, ' '));
  EXPECT_EQ(hint_at_row(9), coefficient_hint + std::string(11, ' '));
  EXPECT_EQ(cell_at(screen_with_active_row(9), 17, 5).colour, 14);
  EXPECT_EQ(hint_at_row(10), std::string(71, ' '));
  EXPECT_EQ(hint_at_row(12), barrel_hint);
  EXPECT_EQ(hint_at_row(13), std::string(71, ' '));
}

struct MoveCase {
  const char* name;
  std::vector<uint16_t> keys_before;  // the last key then is Enter, Esc or Down
  uint16_t last_key;
  int active_row;
};

TEST_F(LoadEditor, MovesBetweenRows) {
  std::vector<uint16_t> refused_up_then_esc = {keys::down, keys::down};
  for (auto key : typed_over("0.04", 4)) refused_up_then_esc.push_back(key);
  refused_up_then_esc.push_back(keys::up);
  for (auto key : typed_over(".300", 4)) refused_up_then_esc.push_back(key);
  refused_up_then_esc.push_back(keys::esc);
  std::vector<uint16_t> esc_forgotten_on_first_row = {keys::down};
  for (auto key : typed_over(".1", 4)) esc_forgotten_on_first_row.push_back(key);
  esc_forgotten_on_first_row.push_back(keys::up);
  for (auto key : typed_over(".308", 4)) esc_forgotten_on_first_row.push_back(key);
  esc_forgotten_on_first_row.push_back(keys::esc);
  esc_forgotten_on_first_row.push_back(keys::enter);
  const MoveCase cases[] = {
      {"enter moves down", {keys::enter}, keys::esc, 8},
      {"down moves down as enter does", {keys::down, keys::down}, keys::esc, 9},
      {"up from the first row to the cartridge row", {keys::up}, keys::enter, 15},
      {"down from the cartridge row to the first", {keys::up, keys::down}, keys::esc, 7},
      {"up from the cartridge row", {keys::up, keys::up}, keys::esc, 14},
      // The remembered Esc leaves once the row moved up to is ended with Enter.
      {"refused value ended with up, corrected, ended with esc", refused_up_then_esc, keys::enter,
       8},
      // Up and Esc move up to the first row, which forgets the Esc.
      {"refused value ended with up, corrected, ended with esc, on the diameter row",
       esc_forgotten_on_first_row, keys::esc, 8},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    keyboard.shown.clear();
    type(c.keys_before);
    type(c.last_key);
    edit_load(display, current_load);
    EXPECT_EQ(keyboard.keys_left(), 0u);
    EXPECT_EQ(active_row(before_last_key()), c.active_row);
  }
}

TEST_F(LoadEditor, CartridgeRowIsEditedWideWithItsMarkerOnTheLeft) {
  type({keys::up, keys::down, keys::up});
  type(typed_over("6.5 Creedmoor", 29));
  type(keys::enter);
  edit_load(display, current_load);
  const TextScreen& cartridge_row = screen_with_active_row(15);
  EXPECT_EQ(text_at(cartridge_row, 15, 45, 2), "->");
  for (int column = 48; column < 78; ++column) {
    EXPECT_EQ(cell_at(cartridge_row, 15, column).background, 0);
  }
  EXPECT_EQ(cell_at(cartridge_row, 15, 78).background, 1);
  // Leaving the row for another row erases its marker.
  const TextScreen& first_row_again = screen_with_active_row(7, &cartridge_row);
  EXPECT_EQ(text_at(first_row_again, 15, 45, 2), "  ");
  EXPECT_STREQ(current_load.text.cartridge, "6.5 Creedmoor                ");
  EXPECT_EQ(text_on(display.screen, 15, 48, 13), "6.5 Creedmoor");
  EXPECT_EQ(screen_cell(display.screen, 15, 77).background, 1);
}

TEST_F(LoadEditor, LeavingBringsTheNumbersAndTheCoefficientUpToDate) {
  type(typed_over("3000", 4));
  type(keys::enter);
  type(typed_over(".224", 4));
  type(keys::enter);
  type(typed_over(".500", 4));
  type(keys::esc);
  // Stale numbers, as a load whose texts were replaced would have.
  current_load.bullet_weight = 0;
  current_load.zero_range = 0;
  current_load.barrel_length = 0;
  double corrected_velocity = current_load.corrected_velocity;
  LoadSlot expected = current_load;
  expected.ballistic_coefficient = 0.5;
  correct_bc(expected);
  edit_load(display, current_load);
  EXPECT_DOUBLE_EQ(current_load.ballistic_coefficient, 0.5);
  EXPECT_DOUBLE_EQ(current_load.corrected_bc, expected.corrected_bc);
  EXPECT_DOUBLE_EQ(current_load.bullet_diameter, 0.224);
  EXPECT_DOUBLE_EQ(current_load.bullet_weight, 150);
  EXPECT_DOUBLE_EQ(current_load.zero_range, 200);
  EXPECT_EQ(current_load.barrel_length, 24);
  // The new muzzle velocity counts once the menu derives the load.
  EXPECT_EQ(current_load.corrected_velocity, corrected_velocity);
  EXPECT_STREQ(current_load.text.muzzle_velocity, "3000");
}

TEST_F(LoadEditor, OpeningLeavesTheDiameterNumberAlone) {
  set_field_text(current_load.text.bullet_diameter, 5, ".224");
  type(keys::esc);
  edit_load(display, current_load);
  EXPECT_DOUBLE_EQ(current_load.bullet_diameter, 0.308);
}
}  // namespace
