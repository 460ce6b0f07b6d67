// The powder charge screens: the measurements typed in, the result line, the
// details, and the measurements that are refused and entered again.
#include "calculators/powder_charge_calculator.h"

#include <gtest/gtest.h>

#include "calculators/charge_measurements.h"
#include "calculators/powder_charge.h"
#include "screen/keys.h"
#include "screen/text_screen.h"
#include "support/recorded_screen.h"
#include "support/test_folder.h"

namespace {
// Types the ten case, bullet and barrel measurements into the calculator and reads back what it
// shows. Each test queues its keys on the shared keyboard, calls calculate_powder_charge once or
// several times, and compares fixed rows of the display. Measurements stand in rows 7 to 16 with
// their values from column 51, and the result or the refusal follows from row 18. The last queued
// key answers the choice line or leaves the calculator, so an empty key queue shows that the
// dialogue took the expected course.
class PowderChargeScreen : public ScreenTest {};

// Gives an empty string for a blank row, which the tests below use to check that a line was not
// drawn.
std::string trimmed_row(Display& display, int row) {
  std::string text = screen_row_text(display.screen, row);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST_F(PowderChargeScreen, ResultLineFollowsTheLastMeasurement) {
  type_measurements(keyboard, thirty_caliber);
  // The key after the last measurement answers the choice line; Esc leaves with the result still
  // on the display.
  keyboard.type(keys::esc);
  calculate_powder_charge(display);
  EXPECT_EQ(text_on(display.screen, 7, 1, 36), "    Enter Weight of Empty Cartridge:");
  EXPECT_EQ(text_on(display.screen, 7, 51, 5), "190.0");
  EXPECT_EQ(trimmed_row(display, 16), "    Enter Barrel Length:                          24.0");
  EXPECT_EQ(screen_cell(display.screen, 16, 51).colour, 14);
  EXPECT_EQ(trimmed_row(display, 18), " CALCULATED LOAD OF IMR CANISTER POWDER");
  EXPECT_EQ(trimmed_row(display, 20), "    Use 52.9 grains of IMR 4831/4350.");
  EXPECT_EQ(screen_cell(display.screen, 20, 5).colour, 14);
  EXPECT_EQ(trimmed_row(display, 24),
            "              <<Detailed Information>>  or  <<Return to Program>>");
  EXPECT_EQ(screen_cell(display.screen, 24, 17).colour, 12);
  // Column 40 is the blank before "or" and column 45 the start of "<<Return to Program>>", so the
  // two checks tell the screen's background from that of a choice.
  EXPECT_EQ(screen_cell(display.screen, 24, 40).background, 1);
  EXPECT_EQ(screen_cell(display.screen, 24, 45).background, 0);
  EXPECT_EQ(keyboard.keys_left(), 0u);
}

TEST_F(PowderChargeScreen, UpGoesBackToTheFieldAbove) {
  ChargeTexts typed = thirty_caliber;
  keyboard.type_text(typed[0]);
  keyboard.type(keys::enter);
  // A throwaway weight that must not survive: Up leaves it in the second field, and the loop below
  // later types 258.0 over it.
  keyboard.type_text("999.0");
  keyboard.type(keys::up);  // back from the water-filled weight to the empty case
  keyboard.type_text("191.0");
  keyboard.type(keys::enter);
  typed[0] = "191.0";
  // Starts at 1 because the first field has just been entered again by hand.
  for (std::size_t i = 1; i < typed.size(); ++i) {
    keyboard.type_text(typed[i]);
    keyboard.type(keys::enter);
  }
  keyboard.type(keys::esc);
  calculate_powder_charge(display);
  EXPECT_EQ(text_on(display.screen, 7, 51, 5), "191.0");
  EXPECT_EQ(text_on(display.screen, 8, 51, 5), "258.0");
  EXPECT_EQ(trimmed_row(display, 18), " CALCULATED LOAD OF IMR CANISTER POWDER");
  EXPECT_EQ(keyboard.keys_left(), 0u);
}

TEST_F(PowderChargeScreen, DetailsShowTheLoad) {
  type_measurements(keyboard, thirty_caliber_boat_tail);
  // D opens the details in place of the result screen, and Enter then leaves them.
  keyboard.type({keys::of_char('D'), keys::enter});
  calculate_powder_charge(display);
  EXPECT_NE(trimmed_row(display, 3).find("CALCULATED LOAD DETAILS"), std::string::npos);
  EXPECT_EQ(trimmed_row(display, 7), "     Seating depth:                  0.344 inches");
  EXPECT_EQ(trimmed_row(display, 8), "     Expansion ratio:                7.5");
  EXPECT_EQ(trimmed_row(display, 9), "     Mass ratio:                     0.36");
  EXPECT_EQ(trimmed_row(display, 10), "");
  EXPECT_EQ(trimmed_row(display, 11), "     Starting load:                  53.35 grains");
  EXPECT_EQ(trimmed_row(display, 12), "     Powder to use:                  IMR 4831/4350.");
  EXPECT_EQ(trimmed_row(display, 13), "     Expected muzzle velocity:       2839 feet/second");
  EXPECT_EQ(trimmed_row(display, 14), "     Estimated chamber pressure:     45985 c.u.p");
  EXPECT_EQ(keyboard.keys_left(), 0u);
}

TEST_F(PowderChargeScreen, FailingValuesAreEditedAgainAndHeavyEmptyCaseStartsOver) {
  keyboard.type_text("040.0");
  keyboard.type(keys::enter);
  keyboard.type_text("030.0");  // lighter than the empty case: back to the first field
  keyboard.type(keys::enter);
  // Enter alone accepts the 040.0 still standing in the first field, so going back does not wipe
  // what was typed.
  keyboard.type(keys::enter);  // the empty case as typed
  keyboard.type_text("070.0");
  keyboard.type(keys::enter);
  // Carries on after the two case weights typed above, 40 and 70, which replace those of
  // twenty_two. The loop relies on bullet_weight being the field that comes next.
  for (int i = measure::bullet_weight; i < measure::count; ++i) {
    // A value that fails its own check is asked again in the same field, so the good text from
    // twenty_two goes in right after the bad one. Unlike the light water-filled case, it does not
    // send the user back to the top.
    if (i == measure::bullet_diameter) {
      keyboard.type_text(".000");  // below a tenth
      keyboard.type(keys::enter);
    }
    if (i == measure::boat_tail_height) {
      keyboard.type_text(".900");  // longer than the bullet
      keyboard.type(keys::enter);
    }
    keyboard.type_text(twenty_two[i]);
    keyboard.type(keys::enter);
  }
  keyboard.type(keys::esc);
  calculate_powder_charge(display);
  EXPECT_EQ(trimmed_row(display, 20), "    Use 24.1 grains of IMR 3031.");
  EXPECT_EQ(keyboard.keys_left(), 0u);
}

TEST_F(PowderChargeScreen, RefusedMeasurementsAreExplainedAndEnteredAgainFromTheTop) {
  ChargeTexts texts = thirty_caliber;
  // This length passes its own field and is refused only when all ten measurements are taken
  // together, which is why the whole list is gone through again.
  texts[measure::overall_length] = "3.700";
  type_measurements(keyboard, texts);
  // The second pass finds the earlier texts still in their fields, so Enter is enough for each,
  // and only the overall length is typed anew.
  for (int i = 0; i < measure::count; ++i) {
    if (i == measure::overall_length) keyboard.type_text("3.250");
    keyboard.type(keys::enter);
  }
  keyboard.type(keys::esc);
  calculate_powder_charge(display);
  EXPECT_EQ(trimmed_row(display, 18), " CALCULATED LOAD OF IMR CANISTER POWDER");
  // The same load as for the unaltered measurements, so nothing of the refused length is left in
  // the result.
  EXPECT_EQ(trimmed_row(display, 20), "    Use 52.9 grains of IMR 4831/4350.");
  EXPECT_EQ(keyboard.keys_left(), 0u);
}

// Measurements that may well be right and still lie outside the table (a heavy
// .338 bullet: mass ratio below .25) are refused; Esc on any field then leaves the
// calculator, as the refusal says. Before any refusal Esc ends a field like Enter.
TEST_F(PowderChargeScreen, EscLeavesFromAnyFieldOnceMeasurementsAreRefused) {
  const ChargeTexts heavy_338 = {"190.0", "258.0", "250.0", "1.400", ".338",
                                 "2.500", "3.340", ".000",  ".000",  "24.0"};
  type_measurements(keyboard, heavy_338);
  // After the refusal the entry starts again at the first field, and this Esc leaves from there.
  keyboard.type(keys::esc);
  calculate_powder_charge(display);
  EXPECT_EQ(keyboard.keys_left(), 0u);
  EXPECT_EQ(trimmed_row(display, 18),
            "ERROR: mass ratio of charge to bullet outside the table (.25 to 1.15)");
  EXPECT_EQ(trimmed_row(display, 19),
            "    Correct the measurements, or hit ESC to leave the calculator.");
  EXPECT_EQ(trimmed_row(display, 20), "");
  // These 26 cells take in columns 15 to 38, where "<<Detailed Information>>" stands after a
  // successful calculation.
  EXPECT_EQ(text_on(display.screen, 24, 14, 26), std::string(26, ' ')) << "no choice line";

  // A second call on the same display. The refusal belonged to the first call, so here Esc must
  // accept the 190.0 and move on; the loop therefore continues with the second field.
  keyboard.type_text("190.0");
  keyboard.type(keys::esc);  // no refusal yet: the text is taken
  for (int i = 1; i < measure::count; ++i) {
    keyboard.type_text(thirty_caliber[i]);
    keyboard.type(keys::enter);
  }
  keyboard.type(keys::esc);
  calculate_powder_charge(display);
  EXPECT_EQ(trimmed_row(display, 20), "    Use 52.9 grains of IMR 4831/4350.");
  EXPECT_EQ(keyboard.keys_left(), 0u);

  type_measurements(keyboard, heavy_338);
  // Three Enters keep the first three measurements, so Esc is hit on the bullet length, the fourth
  // field.
  keyboard.type({keys::enter, keys::enter, keys::enter, keys::esc});
  calculate_powder_charge(display);
  EXPECT_EQ(keyboard.keys_left(), 0u);
  EXPECT_EQ(trimmed_row(display, 20), "") << "left at the fourth field";
}

TEST_F(PowderChargeScreen, NoSuitablePowderIsSaidAndTheDetailsShowTheRatios) {
  // A long, heavy bullet: powder index about 70.
  ChargeTexts heavy = {"190.0", "302.3", "300.0", "1.500", ".308",
                       "2.494", "3.340", ".000",  ".000",  "24.0"};
  type_measurements(keyboard, heavy);
  keyboard.type(keys::esc);
  calculate_powder_charge(display);
  // The message follows the barrel length on its row: 24.0 fills columns 51 to 54, and "No
  // suitable powder listed" runs from 56 to 80, the last column. The rest wraps to the start of
  // row 17.
  EXPECT_EQ(text_on(display.screen, 16, 51, 30), "24.0 No suitable powder listed");
  EXPECT_EQ(trimmed_row(display, 17), ", check your manual");
  EXPECT_EQ(trimmed_row(display, 20), "");

  // The same measurements once more, this time opening the details, which stay available without a
  // powder.
  type_measurements(keyboard, heavy);
  keyboard.type({keys::of_char('d'), keys::enter});
  calculate_powder_charge(display);
  // Bullet length plus case length less overall length: 1.500 + 2.494 - 3.340 = 0.654.
  EXPECT_EQ(trimmed_row(display, 7), "     Seating depth:                  0.654 inches");
  EXPECT_EQ(trimmed_row(display, 8), "     Expansion ratio:                5.1");
  // This ratio lies inside the table's .25 to 1.15, so the measurements are accepted and only the
  // powder is lacking.
  EXPECT_EQ(trimmed_row(display, 9), "     Mass ratio:                     0.29");
  EXPECT_EQ(trimmed_row(display, 11), "");
  EXPECT_EQ(trimmed_row(display, 12),
            "     Powder to use:                  none listed, check your manual");
  // Velocity and pressure belong to a chosen powder; without one their rows stay blank, like the
  // starting load in row 11.
  EXPECT_EQ(trimmed_row(display, 13), "");
  EXPECT_EQ(trimmed_row(display, 14), "");
}
}  // namespace
