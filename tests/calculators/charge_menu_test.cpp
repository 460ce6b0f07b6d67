// The powder charge calculator's menu: the sheets printed for the bench, the
// form count, the printer wait, the help page and the keys that leave.
#include "calculators/charge_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "calculators/charge_measurements.h"
#include "screen/keys.h"
#include "screen/text_screen.h"
#include "support/recorded_screen.h"
#include "support/test_folder.h"

namespace {
// Runs the powder charge menu with scripted keys and compares what reaches the printer with a
// stored sheet. KORDAX_PRINTER directs the printing to a file in a temporary folder; it is set
// before run_charge_calculator starts and removed afterwards, so that later tests do not inherit
// it. The menu tests queue their keys, run the calculator until a key or a finished print job ends
// it, then read the file and the screen. A keys_left of 0 proves that the calculator did not end
// before the last key.
class ChargeMenu : public ScreenTest {
 protected:
  ChargeMenu() { setenv("KORDAX_PRINTER", printer_file.c_str(), 1); }
  ~ChargeMenu() override { unsetenv("KORDAX_PRINTER"); }

  std::string printed() const { return read_whole_file(printer_file); }

  // Must stay above printer_file, whose initialiser calls folder.path(); both are ready before the
  // constructor body passes the path to setenv.
  TemporaryFolder folder;
  std::string printer_file = folder.path() + "/printer.out";
  std::string sheet =
      read_whole_file(std::string(KORDAX_SOURCE_DIR) +
                      "/tests/calculators/fixtures/weights_and_measures_sheet.printed");
};

// On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is an empty
// string.
std::string trimmed_row(Display& display, int row) {
  std::string text = screen_row_text(display.screen, row);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST_F(ChargeMenu, SheetIsOnePageOfSixtySixLines) {
  EXPECT_EQ(weights_and_measures_sheet, sheet);
  // With no form feed in the sheet, only the count of 66 lines keeps the next sheet at the top of
  // its page.
  EXPECT_EQ(std::count(sheet.begin(), sheet.end(), '\n'), 66);
  EXPECT_EQ(sheet.find('\f'), std::string::npos);
}

TEST_F(ChargeMenu, ThreeFormsPrintThreeSheetsAndReturn) {
  keyboard.type(keys::of_char('p'));
  keyboard.type_text("3");
  // Enter ends the count and the space answers the wait for the printer; after the last sheet the
  // calculator returns by itself.
  keyboard.type({keys::enter, keys::of_char(' ')});
  run_charge_calculator(display);
  std::string bytes = printed();
  EXPECT_EQ(bytes, sheet + sheet + sheet);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 198);
  EXPECT_EQ(trimmed_row(display, 4), " Total forms requested:      3");
  EXPECT_EQ(trimmed_row(display, 5), " Printing form number:       3");
  EXPECT_EQ(trimmed_row(display, 13), "                             PRINTING...Stand By!");
  EXPECT_EQ(keyboard.keys_left(), 0u);
}

TEST_F(ChargeMenu, FormCountBelowOneOrNotANumberIsAskedAgain) {
  keyboard.type(keys::of_char('P'));
  for (const char* answer : {"0", "abc", "-2"}) {
    keyboard.type_text(answer);
    keyboard.type(keys::enter);
  }
  keyboard.type_text("2");
  // Enter accepts the 2, then Esc leaves at the printer wait, which is why nothing is printed
  // although the count was good.
  keyboard.type({keys::enter, keys::esc});
  run_charge_calculator(display);
  EXPECT_EQ(trimmed_row(display, 5), " How many forms do you need? 2");
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(keyboard.keys_left(), 0u);
}

// Four digits fit; a fifth rings the bell and is not taken, so the count shown is
// the count printed.
TEST_F(ChargeMenu, FormCountTakesNoDigitItCannotHold) {
  keyboard.type(keys::of_char('p'));
  keyboard.type_text("70000");
  keyboard.type({keys::enter, keys::esc});
  run_charge_calculator(display);
  EXPECT_EQ(trimmed_row(display, 5), " How many forms do you need? 7000");
  EXPECT_EQ(keyboard.bells, 1);
  EXPECT_EQ(keyboard.keys_left(), 0u);
}

TEST_F(ChargeMenu, EscAtTheFormCountLeavesTheCalculator) {
  keyboard.type(keys::of_char('p'));
  keyboard.type_text("12");
  keyboard.type(keys::esc);
  run_charge_calculator(display);
  EXPECT_FALSE(keyboard.was_shown(12, 10, "Setup Printer"));
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(keyboard.keys_left(), 0u);
}

TEST_F(ChargeMenu, NotReadyPrinterIsReportedUntilEscGivesUp) {
  // Replaces the path set by the fixture with one in a folder that does not exist, so the file
  // cannot be opened; the destructor still clears the variable.
  setenv("KORDAX_PRINTER", "/nonexistent-folder/printer.out", 1);
  keyboard.type(keys::of_char('o'));
  keyboard.type({keys::of_char(' '), keys::of_char(' '), keys::esc});
  run_charge_calculator(display);
  EXPECT_EQ(text_on(display.screen, 12, 10, 44), "Setup Printer then hit any key to print.....");
  EXPECT_EQ(text_on(display.screen, 24, 50, 17), "PRINTER NOT READY");
  EXPECT_EQ(screen_cell(display.screen, 24, 50).colour, 30);
  EXPECT_EQ(keyboard.keys_left(), 0u);
}

TEST_F(ChargeMenu, OneFormIsPrintedThenTheMeasurementsAreTaken) {
  // This choice asks for no form count: the Enter already answers the printer wait, and the
  // measurements follow the single sheet.
  keyboard.type({keys::of_char('O'), keys::enter});
  type_measurements(keyboard, thirty_caliber);
  keyboard.type(keys::esc);
  run_charge_calculator(display);
  EXPECT_EQ(printed(), sheet);
  EXPECT_EQ(trimmed_row(display, 20), "    Use 52.9 grains of IMR 4831/4350.");
  EXPECT_EQ(keyboard.keys_left(), 0u);
}

TEST_F(ChargeMenu, HelpReturnsToTheMenuAndOtherKeysDoNothing) {
  keyboard.type({keys::f1, keys::of_char('k')});  // the key that ends the help page
  keyboard.type({keys::of_char('q'), keys::of_char('7'), keys::down, keys::of_char('x')});
  run_charge_calculator(display);
  EXPECT_NE(trimmed_row(display, 3).find("CALCULATE POWDER CHARGE"), std::string::npos);
  EXPECT_EQ(text_on(display.screen, 21, 8, 60),
            "   Print forms, Input information, One form then input, Exit");
  // The text starts at column 8, which puts the E of Exit at 64 and its x, the key that leaves, at
  // 65.
  EXPECT_EQ(screen_cell(display.screen, 21, 65).character, U'x');
  EXPECT_EQ(screen_cell(display.screen, 21, 65).colour, 12);
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(keyboard.keys_left(), 0u);

  // A second run shows that Esc leaves the menu just as x does.
  keyboard.type(keys::esc);
  run_charge_calculator(display);
  EXPECT_EQ(keyboard.keys_left(), 0u);
}
}  // namespace
