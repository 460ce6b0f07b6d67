// The parameters screen and its print, and the -p start option that opens it.
#include "reports/parameters_report.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "engine/load_state.h"
#include "reports/report_fixtures.h"
#include "screen/keys.h"
#include "screen/text_screen.h"
#include "shell/program.h"
#include "support/recorded_screen.h"
#include "support/test_folder.h"

namespace {
// Entry i belongs on row 7 + i, so the 16 entries fill rows 7 to 22. They have no trailing blanks
// because the rows are compared after trimmed().
const char* const sample_screen_lines[] = {
    "  Initial Muzzle Velocity:           2800     feet/second",
    "  Corrected Muzzle Velocity:         2800     feet/second",
    "  Initial Ballistic Coefficient:     0.418",
    "  Corrected Ballistic Coefficient:   0.418",
    "  Sectional Density:                 0.226",
    "  Bullet Weight:                     150      grains",
    "  Bullet Diameter:                   .308     inches",
    "  Altitude:                          0        feet above sea level",
    "  Ambient Air Temperature:           59       degrees Fahrenheit",
    "  Air Pressure:                      29.53    inches of Hg",
    "  Elevation Angle of Shot:           0 °      from horizontal",
    "  90° Crosswind Component:           10.0      miles/hour",
    "  Zero Range:                        200      yards",
    "  Drop at Zero Range:                9.91    inches below bore",
    "  Correction to POI for elev angle:  0.00     inches",
    "  Angle of Muzzle to LOS:            5.450    minutes of angle",
};

// On an empty text, or one of blanks alone, find_last_not_of gives npos, and npos + 1 wraps round
// to 0, so the whole text is erased. The checks for cleared rows count on that.
std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

class Parameters : public ScreenTest {
 protected:
  Parameters() {
    setenv("KORDAX_PRINTER", "parameters.prn", 1);
    use_sample_load();
  }
  ~Parameters() override { unsetenv("KORDAX_PRINTER"); }

  // Shows the screen, keeps it as it was when the key was asked for, and leaves.
  TextScreen shown_screen() {
    keyboard.type(keys::esc);
    show_parameters(display, current_load);
    return keyboard.shown.back();
  }
  std::string shown_line(int number) { return trimmed(row_text(shown_screen(), 6 + number)); }
  // The order matters: parsing reads the new text, and deriving works from what was parsed. The
  // field has to lie in current_load.text, since that is the load parsed here.
  void set_text(char* field, std::size_t bytes, const char* text) {
    set_field_text(field, bytes, text);
    parse_slot_fields(current_load);
    derive_load(current_load);
  }

  TemporaryFolder folder;
};

TEST_F(Parameters, ScreenShowsTheSampleLoad) {
  current_load.zero_drop = 0;  // computed afresh on entry
  const TextScreen shown = shown_screen();
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(trimmed(row_text(shown, 7 + i)), sample_screen_lines[i]) << "row " << 7 + i;
  }
  EXPECT_EQ(cell_at(shown, 7, 3).colour, 15);
  EXPECT_EQ(cell_at(shown, 7, 3).background, 1);
  EXPECT_EQ(text_at(shown, 3, 25, 29), ".308 Winchester              ");
  EXPECT_EQ(cell_at(shown, 3, 25).colour, 4);
  EXPECT_EQ(text_at(shown, 24, 67, 9), "<<Print>>");
  EXPECT_EQ(cell_at(shown, 24, 67).background, 0);
  // Column 69 is the P, two cells after column 67 where <<Print>> begins, so this is the colour of
  // the key's letter and not of the brackets.
  EXPECT_EQ(cell_at(shown, 24, 69).colour, 12);
  EXPECT_EQ(text_at(shown, 24, 24, 33), "  <<  Hit any key to return  >>  ");
}

TEST_F(Parameters, AnyOtherKeyLeavesOnAClearedScreen) {
  shown_screen();
  EXPECT_EQ(trimmed(screen_row_text(display.screen, 7)), "");
  EXPECT_EQ(screen_cell(display.screen, 7, 1).background, 1);
  EXPECT_EQ(display.screen.colour, 15);
  // A print would have created this file, so a failing stat shows that Esc left without printing.
  struct stat info;
  EXPECT_NE(stat("parameters.prn", &info), 0);
}

TEST_F(Parameters, PPrintsTheSampleReport) {
  // No Esc follows the P: printing leaves the screen by itself.
  keyboard.type(keys::of_char('P'));
  show_parameters(display, current_load);
  EXPECT_EQ(read_whole_file("parameters.prn"), report_fixture("sample_parameters.prn"));
  EXPECT_EQ(trimmed(screen_row_text(display.screen, 3)), "");
  EXPECT_EQ(display.screen.background, 1);
}

TEST_F(Parameters, GivingUpAtTheNotReadyPrinterPrintsNothing) {
  // The file's folder does not exist, so it cannot be opened, which is what makes the printer not
  // ready here.
  setenv("KORDAX_PRINTER", "missing/parameters.prn", 1);
  keyboard.type({keys::of_char('p'), keys::esc});
  show_parameters(display, current_load);
  // Both keys are used up: p asks for the print and Esc answers the message, so the last screen
  // kept is the one showing that message.
  EXPECT_EQ(keyboard.keys_left(), 0u);
  const TextScreen shown = keyboard.shown.back();
  EXPECT_EQ(text_at(shown, 24, 15, 50), "PRINTER NOT READY - SET UP PRINTER AND HIT ANY KEY");
}

TEST_F(Parameters, HillAngleUpOrDownGivesTheSamePositiveCorrection) {
  // The figure agrees with the sample's drop at the zero range: 9.91 x (1 - cos 9°) = 9.91 x
  // 0.0123 = 0.12, and the cosine is the same for 9 and -9.
  for (const char* angle : {"9", "-9"}) {
    set_text(current_load.text.elevation_angle, sizeof current_load.text.elevation_angle, angle);
    EXPECT_EQ(shown_line(15), "  Correction to POI for elev angle:  0.12     inches") << angle;
  }
}

TEST_F(Parameters, WindAlongTheBoreIsTakenOffTheVelocityOnceMore) {
  // A wind of 10 miles/hour is 14.67 feet/second. At 0° twice that comes off, 2800 - 29.33 =
  // 2770.67, shown as 2771; at 180° it is added, 2829.33, shown as 2829. At 90° none of it lies
  // along the bore, so the velocity stays and the crosswind is the full 10.0.
  struct Case {
    const char* wind_angle;
    const char* velocity;
    const char* crosswind;
  } cases[] = {{"0", "2771", "0.0"}, {"90", "2800", "10.0"}, {"180", "2829", "0.0"}};
  for (const Case& c : cases) {
    set_text(current_load.text.wind_angle, sizeof current_load.text.wind_angle, c.wind_angle);
    EXPECT_EQ(shown_line(2), std::string("  Corrected Muzzle Velocity:         ") + c.velocity +
                                 "     feet/second");
    EXPECT_EQ(shown_line(12), std::string("  90° Crosswind Component:           ") + c.crosswind +
                                  "      miles/hour");
  }
}

TEST_F(Parameters, LoadThatCannotFlyShowsNoNumbersOfTheModel) {
  set_text(current_load.text.ballistic_coefficient, sizeof current_load.text.ballistic_coefficient,
           "");
  set_text(current_load.text.bullet_diameter, sizeof current_load.text.bullet_diameter, "");
  const TextScreen shown = shown_screen();
  for (int row = 7; row <= 22; ++row) {
    // The search covers the whole row, so a label holding either group of letters would fail here
    // as well.
    EXPECT_EQ(row_text(shown, row).find("nan"), std::string::npos) << row;
    EXPECT_EQ(row_text(shown, row).find("inf"), std::string::npos) << row;
  }
  EXPECT_EQ(trimmed(row_text(shown, 20)),
            "  Drop at Zero Range:                ----    inches below bore");
}

// The drop at the zero range needs only a load that flies; the correction and the
// muzzle angle need it sighted in.
TEST_F(Parameters, OddLoadsShowTheValuesTheyCanGive) {
  struct Case {
    const char* what;
    // An index into load_field_slots, so the cases depend on the order of that table: 15 is the
    // zero range, 10 the muzzle velocity.
    std::size_t field;
    const char* text;
    const char *drop, *correction, *angle;
  } cases[] = {
      {"negative zero", 15, "-5", "0.01", "0.00", "-28.753"},
      {"zero of 0", 15, "0", "0.00", "----", "-----"},
      {"zero beyond the model", 15, "1e6", "----", "----", "-----"},
      {"no velocity", 10, "0", "----", "----", "-----"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the sample again; otherwise the velocity case would still carry the
    // zero of 1e6 set before it.
    use_sample_load();
    const LoadFieldSlot& slot = load_field_slots[c.field];
    set_text(reinterpret_cast<char*>(&current_load.text) + slot.offset, slot.bytes, c.text);
    TextScreen screen = shown_screen();
    EXPECT_EQ(trimmed(row_text(screen, 20)), std::string("  Drop at Zero Range:                ") +
                                                 c.drop + "    inches below bore");
    EXPECT_EQ(trimmed(row_text(screen, 21)),
              std::string("  Correction to POI for elev angle:  ") + c.correction + "     inches");
    EXPECT_EQ(trimmed(row_text(screen, 22)), std::string("  Angle of Muzzle to LOS:            ") +
                                                 c.angle + "    minutes of angle");
  }
}

TEST_F(Parameters, StartOptionShowsTheScreenBeforeAnyTable) {
  write_whole_file("start.up",
                   read_whole_file(std::string(KORDAX_SOURCE_DIR) + "/examples/start.up"));
  // With the slot emptied, the printed report can match the sample only if run_program loads
  // start.up itself.
  load_slots[0] = LoadSlot{};
  // The title takes the first key; P prints from the parameters screen; Q quits.
  keyboard.type({keys::of_char('x'), keys::of_char('P'), keys::of_char('q')});
  const char* arguments[] = {"kordax", "-P"};
  EXPECT_EQ(run_program(display, program, 2, arguments), 0);
  EXPECT_EQ(keyboard.keys_left(), 0u);
  EXPECT_EQ(read_whole_file("parameters.prn"), report_fixture("sample_parameters.prn"));
}
}  // namespace
