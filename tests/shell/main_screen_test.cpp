// The main screen: the sample load's table texts and colours, the menu, odd loads.
#include "shell/main_screen.h"

#include <gtest/gtest.h>

#include "engine/load_state.h"
#include "engine/trajectory.h"
#include "screen/text_screen.h"
#include "shell/command_menu.h"
#include "support/recorded_screen.h"
#include "support/test_folder.h"
#include "text/fitted_text.h"

namespace {
// Worked out from the trajectory model by hand-checked reference values.
const char* const sample_rows[] = {
    "       0      2800       2611       0.000        0.00    -1.50      0.00",
    "      50      2687       2405       0.055       -0.57     0.78      0.20",
    "     100      2579       2216       0.112       -2.34     1.87      0.80",
    "     150      2476       2041       0.171       -5.42     1.64      1.81",
    "     200      2376       1880       0.233       -9.91     0.00      3.27",
    "     250      2281       1732       0.297      -15.95    -3.18      5.18",
    "     300      2189       1596       0.364      -23.65    -8.03      7.57",
    "     350      2101       1470       0.434      -33.16   -14.69     10.45",
    "     400      2017       1354       0.507      -44.64   -23.31     13.85",
    "     450      1936       1248       0.583      -58.25   -34.07     17.78",
    "     500      1858       1149       0.662      -74.17   -47.14     22.28",
};

// For a text of blanks alone find_last_not_of gives npos, and npos + 1 wraps round to 0, so
// everything is erased and the result is empty. The check that row 19 stays blank depends on this.
std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

class MainScreen : public ScreenTest {
 protected:
  void draw_sample() {
    use_sample_load();
    draw_main_table(display, current_load);
    draw_menu(display);
  }
};

// The rows can be checked against each other: path = drop - 1.50 + (9.91 + 1.50) * range / 200,
// with 1.50 the sight height and 9.91 the drop at the zero range of 200. At 100 yards that is
// -2.34 - 1.50 + 5.71 = 1.87.
TEST_F(MainScreen, SampleLoadTableRowsAndColours) {
  draw_sample();
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(trimmed(screen_row_text(display.screen, 8 + i)), sample_rows[i]) << "row " << 8 + i;
  }
  const int cyan = 3, white = 15;
  // In the sample the white rows, 50 to 200 yards, are those whose path is not negative; the
  // muzzle row and the rows from 250 yards on lie below the line of sight and are cyan.
  const int expected_colours[] = {cyan, white, white, white, white, cyan,
                                  cyan, cyan,  cyan,  cyan,  cyan};
  for (int i = 0; i < 11; ++i) {
    // Column 8 holds the last digit of the range, so this cell has a character in it on each of
    // the eleven rows.
    EXPECT_EQ(screen_cell(display.screen, 8 + i, 8).colour, expected_colours[i]) << "row " << 8 + i;
    EXPECT_EQ(screen_cell(display.screen, 8 + i, 8).background, 1);
  }
  EXPECT_FALSE(current_load.zero_drop == 0);
}

TEST_F(MainScreen, TitleHeadingHintAndMenu) {
  draw_sample();
  // The 44 counts screen cells, not bytes: each box character is one cell but three bytes of
  // UTF-8. Column 22 below is the 3 of ".308".
  EXPECT_EQ(text_on(display.screen, 3, 18, 44), "│  .308 Winchester              150 Grain  │");
  EXPECT_EQ(screen_cell(display.screen, 3, 22).colour, 4);
  EXPECT_EQ(screen_cell(display.screen, 3, 22).background, 7);
  EXPECT_EQ(text_on(display.screen, 7, 3, 20), "   RANGE    VELOC   ");
  EXPECT_EQ(screen_cell(display.screen, 7, 6).colour, 14);
  EXPECT_EQ(trimmed(screen_row_text(display.screen, 25)),
            "   Select a function by hitting the letter highlighted in the function name");
  EXPECT_EQ(screen_cell(display.screen, 25, 4).colour, 14);
  EXPECT_EQ(text_on(display.screen, 21, 5, 69),
            " Environ, Load, Param, Print, File,  Recoil, Database, Groups, Charge");
  EXPECT_EQ(text_on(display.screen, 22, 7, 66),
            "Zero, PBR, Coefficient, Graphs, Lead, Compare, System, Rifle, Quit");
  // The highlighted letter is not always the first, since several names share an initial: Print
  // takes its r because Param also starts with P, Recoil its o, Charge its h, Lead its a and Rifle
  // its i. Moving a name along the row moves these columns too.
  struct Hot {
    int row, column;
    char32_t letter;
  } hot[] = {{21, 6, U'E'}, {21, 29, U'r'}, {21, 45, U'o'}, {21, 69, U'h'},
             {22, 7, U'Z'}, {22, 41, U'a'}, {22, 63, U'i'}, {22, 69, U'Q'}};
  for (const Hot& h : hot) {
    EXPECT_EQ(screen_cell(display.screen, h.row, h.column).character, h.letter);
    EXPECT_EQ(screen_cell(display.screen, h.row, h.column).colour, 12) << h.row << "," << h.column;
  }
  // The cell after the highlighted E is back in the plain menu colour, so the highlight covers one
  // letter only.
  EXPECT_EQ(screen_cell(display.screen, 21, 7).colour, 0);
  // Drawing the menu has to leave the current colours at white on blue, whatever it used for its
  // own cells.
  EXPECT_EQ(display.screen.colour, 15);
  EXPECT_EQ(display.screen.background, 1);
}

TEST_F(MainScreen, StepDistanceSetsTheRanges) {
  // The last row is ten steps from the muzzle, so a step of 25 ends at 250, and a step of 100 ends
  // at 1000, which fills the four columns of the range exactly. The blanks after the shorter steps
  // must not disturb the parsing.
  struct Case {
    const char* step;
    const char* first;
    const char* last;
  } cases[] = {{"25 ", "   0", " 250"}, {"100", "   0", "1000"}, {"1  ", "   0", "  10"}};
  for (const Case& c : cases) {
    use_sample_load();
    set_field_text(current_load.text.step_distance, sizeof current_load.text.step_distance, c.step);
    parse_slot_fields(current_load);
    draw_main_table(display, current_load);
    EXPECT_EQ(text_on(display.screen, 8, 5, 4), c.first) << c.step;
    EXPECT_EQ(text_on(display.screen, 18, 5, 4), c.last) << c.step;
  }
}

// The sample drifts 0.20 at 50 yards and this wind turns it to -0.20. At the muzzle the same
// change of sign can give a floating-point negative zero, which printf would write as "-0.00".
TEST_F(MainScreen, WindFromTheOtherSideShowsNoNegativeZeroAtTheMuzzle) {
  use_sample_load();
  set_field_text(current_load.text.wind_angle, sizeof current_load.text.wind_angle, "270");
  parse_slot_fields(current_load);
  derive_load(current_load);
  draw_main_table(display, current_load);
  EXPECT_EQ(text_on(display.screen, 8, 48, 25), "  0.00    -1.50      0.00");
  EXPECT_EQ(text_on(display.screen, 9, 68, 5), "-0.20");
}

// A field of the sample load set to an odd value the editors accept (or a stored
// load may hold), and what the row at 100 yards then shows in each piece.
struct OddLoadCase {
  const char* what;
  std::size_t field;  // index into load_field_slots
  const char* text;
  const char* range_to_time;  // from column 5
  const char* drop;           // from column 48
  const char* path;           // from column 57
  const char* drift;          // from column 68
};

// These are positions in load_field_slots and have to follow its order; a wrong one would put the
// odd text into another field.
constexpr std::size_t muzzle_velocity = 10, ballistic_coefficient = 12, bullet_weight = 13,
                      sight_height = 14, zero_range = 15;

// Each case blanks only what its field spoils. Weight enters the energy but not the flight, so 9e9
// makes an energy of about 1.3e11, too wide to show, and leaves the rest alone. A zero at -5 yards
// is still a number: the line must fall about 1.5 inches in 5 yards, some 30 inches in 100, which
// takes the path to -33.95.
const OddLoadCase odd_load_cases[] = {
    {"sample", zero_range, "200", " 100      2579       2216       0.112", " -2.34", "  1.87",
     " 0.80"},
    {"negative zero", zero_range, "-5", " 100      2579       2216       0.112", " -2.34", "-33.95",
     " 0.80"},
    {"zero of 0", zero_range, "0", " 100      2579       2216       0.112", " -2.34", "------",
     " 0.80"},
    {"zero beyond the model", zero_range, "1e6", " 100      2579       2216       0.112", " -2.34",
     "------", " 0.80"},
    {"no coefficient", ballistic_coefficient, "0", " 100      ----       ----       -----",
     "------", "------", "-----"},
    {"no velocity", muzzle_velocity, "0", " 100      ----       ----       -----", "------",
     "------", "-----"},
    {"sight height 1e63", sight_height, "1e63", " 100      2579       2216       0.112", " -2.34",
     "------", " 0.80"},
    {"bullet weight 9e9", bullet_weight, "9e9", " 100      2579       ----       0.112", " -2.34",
     "  1.87", " 0.80"},
};

TEST_F(MainScreen, OddLoadsShowNumbersOnlyWhereTheyBelongAndFit) {
  for (const OddLoadCase& c : odd_load_cases) {
    SCOPED_TRACE(c.what);
    use_sample_load();
    const LoadFieldSlot& slot = load_field_slots[c.field];
    // The slot gives the field's place in bytes from the start of the text image, hence the cast
    // to char*; slot.bytes limits what is written to that one field.
    set_field_text(reinterpret_cast<char*>(&current_load.text) + slot.offset, slot.bytes, c.text);
    // The order matters: the texts become numbers, derive_load works from those numbers, and the
    // table is drawn last. Without the first two steps the odd text would not reach the drawn
    // values.
    parse_slot_fields(current_load);
    derive_load(current_load);
    draw_main_table(display, current_load);
    EXPECT_EQ(text_on(display.screen, 10, 5, 37), c.range_to_time);
    EXPECT_EQ(text_on(display.screen, 10, 48, 6), c.drop);
    EXPECT_EQ(text_on(display.screen, 10, 57, 6), c.path);
    EXPECT_EQ(text_on(display.screen, 10, 68, 5), c.drift);
    for (int row = 8; row <= 18; ++row) {
      std::string text = screen_row_text(display.screen, row);
      EXPECT_EQ(text.find("nan"), std::string::npos) << text;
      EXPECT_EQ(text.find("inf"), std::string::npos) << text;
      // None of these runs into the next piece, and nothing runs onto the next row.
      for (int column : {47, 56, 67})
        EXPECT_EQ(screen_cell(display.screen, row, column).character, U' ') << text;
    }
    EXPECT_EQ(trimmed(screen_row_text(display.screen, 19)), "");
  }
}

// A load at 150 ft/s stepped by 150 yards drops thousands of inches: each number is
// shown whole as long as it ends before the next piece (or column 80), else as dashes.
TEST_F(MainScreen, WideNumbersAreShownWholeUpToTheNextPiece) {
  // The rooms below come from the columns: 48 + 9 = 57 and 57 + 11 = 68 are where the next pieces
  // begin, and 68 + 13 = 81 is just past the screen's edge.
  use_sample_load();
  LoadImage& t = current_load.text;
  set_field_text(t.muzzle_velocity, sizeof t.muzzle_velocity, "150");
  set_field_text(t.step_distance, sizeof t.step_distance, "150");
  parse_slot_fields(current_load);
  derive_load(current_load);
  draw_main_table(display, current_load);
  int wide_shown = 0, dashed = 0;
  for (int i = 0; i <= 10; ++i) {
    // The expected numbers come from shown_row itself, so this test checks how they are laid out,
    // not whether the trajectory is right.
    TableRow r = shown_row(current_load, 150.0 * i);
    const struct {
      int column;
      std::size_t room;
      const char* format;
      double value;
    } pieces[] = {{48, 9, "%6.2f", r.drop}, {57, 11, "%6.2f", r.path}, {68, 13, "%5.2f", r.drift}};
    for (const auto& piece : pieces) {
      std::string text = format_text(piece.format, piece.value);
      bool fits = text.size() <= piece.room;
      std::string expected = fits ? text : number_dashes(piece.format);
      // The padding makes the comparison cover the whole room, so characters left behind a shorter
      // number or behind dashes would be noticed.
      EXPECT_EQ(text_on(display.screen, 8 + i, piece.column, static_cast<int>(piece.room)),
                expected + std::string(piece.room - expected.size(), ' '))
          << "row " << i << ", column " << piece.column;
      // A number longer than the format's least width of 6 counts as wide; the two counts show at
      // the end that both outcomes really occurred.
      wide_shown += fits && text.size() > 6;
      dashed += !fits;
    }
  }
  // At 450 yards the drop fills its piece to the cell before the path's column.
  std::string drop_at_450 = format_text("%6.2f", shown_row(current_load, 450).drop);
  // Nine characters with two decimals and a minus sign mean a drop of five digits before the
  // point; one digit more would become dashes.
  EXPECT_EQ(drop_at_450.size(), 9u);
  EXPECT_EQ(text_on(display.screen, 11, 48, 9), drop_at_450);
  EXPECT_GT(wide_shown, 0);
  EXPECT_GT(dashed, 0);
}

// 7020 ft/s loses 65 ft/s per inch over 108 inches of barrel; the wind from behind
// leaves it flying, but the zero, taken without that wind, starts at 0 ft/s.
TEST_F(MainScreen, LoadWhoseZeroStartsAtRestShowsEverythingButThePath) {
  use_sample_load();
  LoadImage& t = current_load.text;
  set_field_text(t.muzzle_velocity, sizeof t.muzzle_velocity, "7020");
  set_field_text(t.barrel_length, sizeof t.barrel_length, "-9");
  set_field_text(t.standard_barrel, sizeof t.standard_barrel, "99");
  set_field_text(t.wind_speed, sizeof t.wind_speed, "99");
  set_field_text(t.wind_angle, sizeof t.wind_angle, "180");
  parse_slot_fields(current_load);
  derive_load(current_load);
  draw_main_table(display, current_load);
  for (int row = 8; row <= 18; ++row) {
    EXPECT_EQ(text_on(display.screen, row, 57, 6), "------") << row;
    EXPECT_EQ(screen_row_text(display.screen, row).find("nan"), std::string::npos);
  }
  // A wind of 99 miles an hour is 145.2 ft/s, and that alone is the speed shown at the muzzle.
  EXPECT_EQ(text_on(display.screen, 8, 5, 14), "   0       145");
}
}  // namespace
