// The powder charge calculator in a terminal: from the main menu through its menu
// and the measurements, a refused set retyped, to the calculated load.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "e2e/sample_load_run.h"

namespace {
constexpr int blue = 1, white = 15, yellow = 14;
constexpr int first_field_row = 7, field_column = 51;

class ChargeCalculatorRun : public SampleLoadRun {
 protected:
  bool cursor_at(int row, int column) {
    return terminal.cursor_visible() && terminal.cursor_row() == row &&
           terminal.cursor_column() == column;
  }

  // Types a field's text one key at a time (the field editor drops keys typed
  // ahead), then Enter; true once it is accepted and the cursor has gone on.
  bool type_field(int field, const std::string& text) {
    int row = first_field_row + field;
    for (std::size_t i = 0; i < text.size(); ++i) {
      terminal.send(std::string(1, text[i]));
      int typed = static_cast<int>(i) + 1;
      if (!terminal.wait_until([&] {
            return terminal.text_at(row, field_column, typed) == text.substr(0, i + 1) &&
                   cursor_at(row, field_column + typed);
          })) {
        return false;
      }
    }
    return press_enter(row);
  }

  // Enter on a field; true once the text stands in yellow and the next field is
  // being edited (or, after the last field, the cursor has left it).
  bool press_enter(int row) {
    terminal.send(sent_key::enter);
    return terminal.wait_until([&] {
      return terminal.text_colour(row, field_column) == yellow &&
             (row == first_field_row + 9 ? !cursor_at(row, field_column)
                                         : cursor_at(row + 1, field_column));
    });
  }
};

TEST_F(ChargeCalculatorRun, MeasurementsLeadToTheCalculatedLoad) {
  ASSERT_TRUE(start_at_main_table({"KORDAX_PRINTER=" + folder.file("printer.out")}))
      << terminal.picture();
  terminal.send("h");
  ASSERT_TRUE(terminal.wait_until([&] {
    return row_holds(terminal, 3, "CALCULATE POWDER CHARGE") &&
           row_holds(terminal, 21, "Print forms, Input information, One form then input, Exit");
  })) << terminal.picture();
  terminal.send("i");
  ASSERT_TRUE(terminal.wait_until([&] {
    return row_holds(terminal, 16, "Enter Barrel Length:") && cursor_at(7, field_column);
  })) << terminal.picture();

  // The over-all length is too long for the bullet to sit in the case.
  std::array<std::string, 10> texts = {"190.0", "258.0", "150.0", "1.100", ".308",
                                       "2.494", "3.700", ".000",  ".000",  "24.0"};
  for (int field = 0; field < 10; ++field) {
    ASSERT_TRUE(type_field(field, texts[field])) << field << "\n" << terminal.picture();
  }
  ASSERT_TRUE(terminal.wait_until([&] {
    return row_holds(terminal, 18, "ERROR: seating depth below zero") && cursor_at(7, field_column);
  })) << terminal.picture();

  for (int field = 0; field < 10; ++field) {
    bool accepted = field == 6 ? type_field(field, "3.250") : press_enter(first_field_row + field);
    ASSERT_TRUE(accepted) << field << "\n" << terminal.picture();
  }

  ASSERT_TRUE(terminal.wait_until([&] {
    return terminal.text_at(20, 5, 33) == "Use 52.9 grains of IMR 4831/4350.";
  })) << terminal.picture();
  EXPECT_EQ(terminal.text_colour(20, 5), yellow);
  EXPECT_EQ(terminal.text_at(18, 2, 38), "CALCULATED LOAD OF IMR CANISTER POWDER");
  EXPECT_EQ(terminal.text_colour(18, 2), white);
  EXPECT_EQ(terminal.background(18, 2), blue);
  EXPECT_EQ(terminal.text_at(18, 40, 40), std::string(40, ' '));  // the message is gone
  EXPECT_TRUE(row_holds(terminal, 24, "<<Detailed Information>>"));

  terminal.send("d");
  ASSERT_TRUE(terminal.wait_until([&] {
    return row_holds(terminal, 14, "Estimated chamber pressure:     45722 c.u.p");
  })) << terminal.picture();
  EXPECT_TRUE(row_holds(terminal, 13, "Expected muzzle velocity:       2833 feet/second"));
  terminal.send(" ");
  EXPECT_TRUE(terminal.wait_until([&] { return row_holds(terminal, 22, "Quit"); }))
      << terminal.picture();
}
}  // namespace
