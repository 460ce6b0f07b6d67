// The group calculator: entry, summary, detail and the printed group information.
#include "calculators/group_calculator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "calculators/group_report.h"
#include "calculators/group_statistics.h"
#include "screen/keys.h"
#include "screen/text_screen.h"
#include "support/recorded_screen.h"
#include "support/test_folder.h"

namespace {
// Drives the whole calculator with scripted keys. A screen test queues its keystrokes first, then
// calls run_group_calculator, which reads them, and afterwards examines the final display, the
// recorded screens or the printed file. Checking that no keys are left proves that the calculator
// asked for as many as the script foresaw. The fixture directs KORDAX_PRINTER to a file in its own
// folder, so a printed sheet can be read back. The plain tests skip the screen and call the
// statistics and wording functions directly.
class GroupCalculator : public ScreenTest {
 protected:
  // The body runs after the members are built, so printer_file already holds its path here.
  GroupCalculator() { setenv("KORDAX_PRINTER", printer_file.c_str(), 1); }
  ~GroupCalculator() override { unsetenv("KORDAX_PRINTER"); }

  // The count (typed over the "00" of its field) and the coordinates, x then y.
  void type_group(const char* count, const std::vector<const char*>& coordinates) {
    keyboard.type_text(count);
    keyboard.type(keys::enter);
    // Enter follows each text, not each accepted value, so a list may hold refused texts followed
    // by their replacements.
    for (const char* text : coordinates) {
      keyboard.type_text(text);
      keyboard.type(keys::enter);
    }
  }

  // Must stay declared before printer_file: members are built in declaration order and the file
  // name is made from the folder's path.
  TemporaryFolder folder;
  std::string printer_file = folder.path() + "/printer.out";
};

// Drops the trailing blanks. For a blank row find_last_not_of gives npos, and npos + 1 wraps to 0,
// so the result is an empty string.
std::string trimmed_row(Display& display, int row) {
  std::string text = screen_row_text(display.screen, row);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Read in pairs: (0,0), (1,0), (0,1). The center is 1/3 both ways, and the size is the distance
// between the last two shots, the square root of 2, or 1.414.
const std::vector<const char*> three_shots = {"0", "0", "1", "0", "0", "1"};
// The pairs are (-.75,-.5), (-.25,.25), (.25,-1), (1,1.25), (-.5,.75) and (1.5,.5). Order matters,
// because the first three and first five are also measured by themselves.
const std::vector<const char*> six_shots = {"-.75", "-.5",  "-.25", ".25", ".25", "-1",
                                            "1",    "1.25", "-.5",  ".75", "1.5", ".5"};

TEST_F(GroupCalculator, ThreeShotSummary) {
  type_group("03", three_shots);
  keyboard.type(keys::esc);
  run_group_calculator(display);
  EXPECT_EQ(trimmed_row(display, 8), "Entire Group:");
  EXPECT_EQ(trimmed_row(display, 10),
            "  The group center is 0.3 inches above and 0.3 inches to the right of center.");
  EXPECT_EQ(trimmed_row(display, 11),
            "  The maximum spread is 1.00 inches vertically and 1.00 inches horizontally.");
  EXPECT_EQ(trimmed_row(display, 12), "  This group measures 1.414 inches on centers.");
  // Three shots are too few for a separate "First three shots" part, so the rows below the group
  // size must stay empty.
  for (int row = 13; row <= 23; ++row) EXPECT_EQ(trimmed_row(display, row), "") << row;
  EXPECT_EQ(screen_cell(display.screen, 24, 17).character, U'D');
  EXPECT_EQ(keyboard.keys_left(), 0u);
}

TEST_F(GroupCalculator, ThreeShotDetailWithRunningSizesAndScatter) {
  type_group("03", three_shots);
  keyboard.type({keys::of_char('d'), keys::esc});
  run_group_calculator(display);
  EXPECT_EQ(trimmed_row(display, 7),
            "         Shot      Vert. Px     Horiz. Px.     Center of Gp.     Gp. Size");
  std::string rule;
  for (int i = 0; i < 66; ++i) rule += "▀";
  EXPECT_EQ(text_on(display.screen, 8, 9, 66), rule);
  // Coordinates are typed x first but the table shows vertical first. Shot 2, typed as 1 then 0,
  // therefore appears as 0.00 and 1.00, and its running center as 0.00/0.50.
  EXPECT_EQ(trimmed_row(display, 9),
            "         Shot 1 -    0.00          0.00          0.00/0.00        0.00");
  EXPECT_EQ(trimmed_row(display, 10),
            "         Shot 2 -    0.00          1.00          0.00/0.50        1.00");
  EXPECT_EQ(trimmed_row(display, 11),
            "         Shot 3 -    1.00          0.00          0.33/0.33        1.41");
  // The squared deviations of 0, 1, 0 from 1/3 add up to 0.667, and dividing by shots less one, 2,
  // gives 0.333. The total is the root of the summed squares: 0.333 and 0.333 give 0.471.
  EXPECT_EQ(trimmed_row(display, 21),
            "   VARIATION -       Vertical:  0.333  Horizontal:  0.333   Total:  0.471");
  // Each deviation is the root of the variation above it. That holds for the total too: the root
  // of 0.471 is 0.687, not the 0.816 that combining the two 0.577 values would give.
  EXPECT_EQ(trimmed_row(display, 22),
            "   STD. DEVIATION -  Vertical:  0.577  Horizontal:  0.577   Total:  0.687");
  EXPECT_EQ(screen_cell(display.screen, 24, 69).character, U'P');
  EXPECT_EQ(keyboard.keys_left(), 0u);
}

// Coordinates the group keeps but whose spread and size it cannot: every screen
// and the sheet show dashes in their place, and no line runs past its row.
TEST_F(GroupCalculator, HugeGroupKeepsItsNumbersInTheirPlaces) {
  // Each number fits single precision, whose limit is about 3.4e38, but the horizontal spread from
  // -3e38 to 3e38 is 6e38 and does not.
  type_group("03", {"-3e38", "999999", "3e38", "-999999", "3e38", "3e38"});
  keyboard.type({keys::of_char('d'), keys::of_char('p'), keys::enter});
  run_group_calculator(display);
  ASSERT_GE(keyboard.shown.size(), 3u);
  for (const TextScreen& screen : keyboard.shown) {
    for (int row = 1; row <= 25; ++row) {
      EXPECT_FALSE(row_shows(screen, row, "inf")) << row_text(screen, row);
      EXPECT_FALSE(row_shows(screen, row, "nan")) << row_text(screen, row);
    }
  }
  // The detail table is looked up among the recorded screens because printing goes on after it and
  // changes the display.
  const TextScreen* detail = keyboard.first_shown(7, 10, "Shot      Vert. Px");
  ASSERT_NE(detail, nullptr);
  // Row 11 is shot 3, and column 67 is where the group size starts.
  EXPECT_EQ(text_at(*detail, 11, 67, 4), "----");
  // Column 35 is the last blank before the horizontal figure, so the long vertical figure of shot
  // 1 has not run into it.
  EXPECT_EQ(text_at(*detail, 9, 35, 1), " ");
  std::string sheet = read_whole_file(printer_file);
  EXPECT_EQ(sheet.find("inf"), std::string::npos);
  EXPECT_EQ(sheet.find("nan"), std::string::npos);
}

TEST_F(GroupCalculator, SixShotsArePrintedAsTheGroupInformationSheet) {
  type_group("06", six_shots);
  // The capital D and small p, beside the small d used elsewhere, show that the detail choice is
  // taken in either case.
  keyboard.type({keys::of_char('D'), keys::of_char('p')});
  run_group_calculator(display);
  EXPECT_EQ(read_whole_file(printer_file),
            read_whole_file(std::string(KORDAX_SOURCE_DIR) +
                            "/tests/calculators/fixtures/six_shot_group_report.printed"));
  // The box starts in column 11, so the first ten bytes of the row are cut off before comparing.
  EXPECT_EQ(trimmed_row(display, 13).substr(10),
            "│                STAND BY....  PRINTING!                 │██");
  EXPECT_EQ(keyboard.keys_left(), 0u);
}

TEST_F(GroupCalculator, SixShotSummaryShowsTheFirstThreeAndFirstFive) {
  type_group("06", six_shots);
  keyboard.type(keys::of_char('x'));
  run_group_calculator(display);
  EXPECT_EQ(trimmed_row(display, 14), "First three shots:");
  // The first three average x -0.25 and y -0.417, and the widest pair, shots 2 and 3, lies 0.5 by
  // 1.25 apart: 1.346 inches.
  EXPECT_EQ(trimmed_row(display, 16), "  Centered 0.4 inches low and 0.2 inches to the left.");
  EXPECT_EQ(trimmed_row(display, 17), "  First three shots went into 1.346 inches on centers.");
  EXPECT_EQ(trimmed_row(display, 19), "First five shots:");
  // The first five average x -0.05 and y 0.15. Shots 1 and 4 are the widest pair, 1.75 apart both
  // ways, hence 2.475.
  EXPECT_EQ(trimmed_row(display, 21), "  Centered 0.1 inches high and 0.1 inches to the left.");
  EXPECT_EQ(trimmed_row(display, 22), "  First five shots went into 2.475 inches on centers");
  EXPECT_EQ(screen_cell(display.screen, 14, 1).colour, 14);
  EXPECT_EQ(screen_cell(display.screen, 16, 3).colour, 15);
}

TEST(GroupStatistics, FirstThreeNeedFourShotsAndFirstFiveNeedSix) {
  // A part is present only when the group has more shots than the part: exactly three or exactly
  // five shots do not bring out their own part.
  struct Case {
    int shots;
    bool first_three;
    bool first_five;
  } cases[] = {{1, false, false}, {3, false, false}, {4, true, false},
               {5, true, false},  {6, true, true},   {10, true, true}};
  for (const Case& c : cases) {
    ShotGroup group;
    for (float i = 0; i < static_cast<float>(c.shots); ++i)
      add_shot(group, GroupShot{0.5f * i, -0.25f * i});
    GroupStatistics s = group_statistics(group);
    EXPECT_EQ(s.first_three.present, c.first_three) << c.shots;
    EXPECT_EQ(s.first_five.present, c.first_five) << c.shots;
    // Scatter divides by shots less one, which would be zero for a single shot.
    EXPECT_EQ(s.has_scatter, c.shots > 1) << c.shots;
  }
}

TEST(GroupStatistics, SignWordsTakeZeroAsAboveHighAndRight) {
  EXPECT_STREQ(above_or_below(0), "above");
  EXPECT_STREQ(above_or_below(-0.01), "below");
  EXPECT_STREQ(high_or_low(0), "high");
  EXPECT_STREQ(high_or_low(-0.01), "low");
  EXPECT_STREQ(right_or_left(0), "right");
  EXPECT_STREQ(right_or_left(-0.01), "left");

  ShotGroup group;
  add_shot(group, GroupShot{-1.0f, -0.25f});
  add_shot(group, GroupShot{1.0f, -0.75f});
  GroupStatistics s = group_statistics(group);
  // The center is x 0 and y -0.5. This line keeps the minus sign beside "below", while
  // first_shots_center prints the bare distance with "low".
  EXPECT_EQ(group_center_line(s, "\n"),
            "  The group center is -0.5 inches below and 0.0 inches to the right of center.\n");
  // The fields are present, horizontal, vertical and size. The exact half 0.25 is printed as 0.2.
  FirstShots low_left{true, -0.25, -0.5, 1};
  EXPECT_EQ(first_shots_center(low_left, ""),
            "  Centered 0.5 inches low and 0.2 inches to the left.");
}

TEST_F(GroupCalculator, CountOutsideOneToTenIsRefusedAndEscLeaves) {
  type_group("11", {});
  keyboard.type_text("-1");
  keyboard.type(keys::enter);
  keyboard.type(keys::esc);
  run_group_calculator(display);
  // The refused text stays in its field, with the error beside it.
  EXPECT_EQ(text_on(display.screen, 7, 40, 2), "-1");
  EXPECT_EQ(text_on(display.screen, 7, 44, 5), "ERROR");
  EXPECT_EQ(screen_cell(display.screen, 7, 44).colour, 30);
  EXPECT_EQ(keyboard.keys_left(), 0u);

  // A zero count with no Esc after it: the call must still return with both digits and the Enter
  // used.
  type_group("00", {});
  run_group_calculator(display);
  EXPECT_EQ(keyboard.keys_left(), 0u);
}

// A coordinate beyond what the group keeps (single precision) is no number to it.
TEST_F(GroupCalculator, CoordinateThatIsNotANumberIsAskedAgain) {
  // The first four texts are refused for x, which becomes 1; then -4e38 is refused for y, which
  // becomes -.05. One shot thus takes seven entries.
  type_group("01", {"abc", "inf", "1e39", "4e38", "1", "-4e38", "-.05"});
  keyboard.type(keys::esc);
  run_group_calculator(display);
  EXPECT_EQ(trimmed_row(display, 12), "  This group measures 0.000 inches on centers.");
  EXPECT_EQ(trimmed_row(display, 10),
            "  The group center is -0.1 inches below and 1.0 inches to the right of center.");
  EXPECT_EQ(keyboard.keys_left(), 0u);
}

TEST(GroupCalculatorEntry, CoordinatesAreEchoedInGeneralFormWithTheirPoint) {
  // Six significant digits at most, always with a point, which goes before any exponent: 1 gives
  // "1." and -0.05 gives "-5.e-02". The exponent form already starts below 0.1, sooner than
  // printf's %g would use it.
  struct Case {
    float value;
    const char* text;
  } cases[] = {{1.0f, "1."},      {0.0f, "0."},  {-0.05f, "-5.e-02"}, {0.0123f, "1.23e-02"},
               {123.5f, "123.5"}, {0.1f, "0.1"}, {-2.25f, "-2.25"},   {1234567.0f, "1.23457e+06"}};
  for (const Case& c : cases) EXPECT_EQ(coordinate_text(c.value), c.text) << c.value;
}

TEST_F(GroupCalculator, OneShotShowsNoVarianceAndPrintsNone) {
  type_group("01", {".5", "-.5"});
  keyboard.type({keys::of_char('d'), keys::esc});
  run_group_calculator(display);
  EXPECT_EQ(trimmed_row(display, 9),
            "         Shot 1 -    -0.50         0.50          -0.50/0.50       0.00");
  // The labels stay and only the figures are left out, since one shot has no scatter.
  EXPECT_EQ(trimmed_row(display, 21),
            "   VARIATION -       Vertical:         Horizontal:          Total:");
  EXPECT_EQ(trimmed_row(display, 22),
            "   STD. DEVIATION -  Vertical:         Horizontal:          Total:");

  ShotGroup group;
  add_shot(group, GroupShot{0.5f, -0.5f});
  RunningGroup table[max_group_shots] = {};
  running_table(group, table);
  std::string report = group_report(group, group_statistics(group), table);
  // Temperature must follow the group size directly, which shows that no scatter or first-shots
  // lines come between.
  EXPECT_NE(report.find("  This group measures 0.000 inches on centers.\n\r"
                        "  Temperature:"),
            std::string::npos);
  EXPECT_EQ(report.find("Variation"), std::string::npos);
}

TEST_F(GroupCalculator, NotReadyPrinterAsksUntilEscAndPrintsNothing) {
  setenv("KORDAX_PRINTER", "/nonexistent-folder/printer.out", 1);
  type_group("03", three_shots);
  // The p meets the missing folder and brings up the message, Enter tries the printer again with
  // the same outcome, and Esc gives up.
  keyboard.type({keys::of_char('d'), keys::of_char('p'), keys::enter, keys::esc});
  run_group_calculator(display);
  EXPECT_EQ(text_on(display.screen, 24, 15, 50),
            "PRINTER NOT READY - SET UP PRINTER AND HIT ANY KEY");
  EXPECT_EQ(screen_cell(display.screen, 24, 15).colour, 30);
  EXPECT_EQ(display.screen.background, 1);
  EXPECT_EQ(keyboard.keys_left(), 0u);
}
}  // namespace
