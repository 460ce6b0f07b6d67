// The screen rules of the fuzz targets and the random-key test: each kind of fault
// they are there for is caught, and the sample load's screens pass.
#include "support/screen_rules.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "calculators/comparison_table.h"
#include "loads/database_fixtures.h"
#include "loads/load_database_screen.h"
#include "reports/parameters_report.h"
#include "screen/keys.h"
#include "screen/screen_kit.h"
#include "shell/main_screen.h"
#include "support/test_folder.h"

namespace {
// Checks the rules from both sides: what the program draws or stores for the sample load must give
// an empty breach text, and a copy with one thing spoiled must give some text, whose wording is
// not compared. The tests draw straight to the display or run a screen on scripted keys, then
// judge display.screen or the screens kept in keyboard.shown. GoogleTest builds a new fixture for
// each test, so a spoiled load or screen does not reach the next one.
class ScreenRules : public ScreenTest {
 protected:
  ScreenRules() { use_sample_load(); }
};

TEST_F(ScreenRules, NanAndInfAreCaughtAsWordsWithASmallN) {
  struct Case {
    const char* text;
    bool caught;
  };
  // The case of the n decides: InF and nAn are caught, iNf and NAN are not. Letters around the
  // word clear it, as in banana, but a digit before it does not, as in 1.5nan.
  const Case cases[] = {{"  -nan  ", true},   {"   inf", true},     {"InF", true},
                        {"1.5nan", true},     {"nAn", true},        {"NAN", false},
                        {"iNf", false},       {"NaN Grain", false}, {"RIFLE INFORMATION", false},
                        {"Financial", false}, {"banana", false},    {"", false}};
  for (const Case& c : cases) EXPECT_EQ(shows_nan_or_inf(c.text), c.caught) << c.text;
}

TEST_F(ScreenRules, SampleMainScreenKeepsEveryRule) {
  draw_main_table(display, current_load);
  EXPECT_EQ(screen_breach(display.screen), "");
  EXPECT_EQ(known_layout_breach(display.screen, current_load), "");
  EXPECT_EQ(main_screen_breach(display.screen, current_load.step_distance), "");
}

TEST_F(ScreenRules, EachKindOfBrokenScreenIsCaught) {
  struct Case {
    const char* what;
    int row;
    int column;
    const char* text;
  };
  // Fifteen characters from column 26 reach column 40, and ten from column 75 cannot fit in a row
  // of 80.
  const Case cases[] = {
      {"a computed value gone wrong", 9, 57, "  -nan"},
      {"a value run into the next one", 9, 26, "123456789012345"},
      {"a row wrapped onto the next", 19, 75, "1234567890"},
      {"the title box written over", 4, 20, "text"},
  };
  for (const Case& c : cases) {
    // Drawn again for each case, so that the breach comes from this case's text.
    draw_main_table(display, current_load);
    set_text_position(display, {c.row, c.column});
    write_text(display, c.text);
    // The two results are joined, so a case passes when either check notices the fault.
    std::string breach =
        screen_breach(display.screen) + known_layout_breach(display.screen, current_load);
    EXPECT_NE(breach, "") << c.what;
  }
}

// The parameters screen shows the cartridge as its title: one that reads like
// another screen's title is no such screen, while that screen's own faults are
// still caught.
TEST_F(ScreenRules, ScreensAreKnownByMoreThanATitleAStoredTextCanHold) {
  for (const char* title : {"COMPARE TWO LOADS", "LOAD DATABASE", "SELECTED RIFLE INFORMATION"}) {
    set_field_text(current_load.text.cartridge, sizeof current_load.text.cartridge, title);
    // Queued before the screen runs, because waiting for a key with an empty script fails the
    // test.
    keyboard.type(keys::of_char('x'));
    show_parameters(display, current_load);
    EXPECT_EQ(known_layout_breach(keyboard.shown.back(), current_load), "") << title;
  }
  // The loop has overwritten the cartridge, so the sample is loaded afresh before it is copied to
  // the second load.
  use_sample_load();
  second_load = current_load;
  keyboard.type(keys::of_char('x'));
  show_comparison(display, program.loads);
  TextScreen comparison = keyboard.shown.back();
  EXPECT_EQ(known_layout_breach(comparison, current_load), "");
  // A single wrong cell must be reported, which shows the rules still take this screen for a
  // comparison.
  comparison.cells[9][26].character = U'x';
  EXPECT_NE(known_layout_breach(comparison, current_load), "");
}

// The message of a failed delete is framed over the page's list, which the rules
// allow; text in the list's margin of a page alone is still caught.
TEST_F(ScreenRules, DatabasePageTakesAFramedMessageOverItsList) {
  TemporaryFolder folder;
  write_numbered_database("kordax.dta", 2);
  // A folder cannot be opened for writing as a file, so this name in the way makes the delete
  // fail.
  mkdir("bdata.bak", 0755);
  // Each key is a delivery of its own, so the screen is kept before each one is taken.
  keyboard.type({keys::enter, keys::of_char('d'), keys::of_char('1'), keys::enter,
                 keys::of_char(' '), keys::of_char('x')});
  run_load_database(display, current_load);
  const TextScreen* failed = keyboard.first_shown(13, 14, "Cannot copy KORDAX.DTA");
  // Without this stop the loop below could pass on screens that never held the message.
  ASSERT_NE(failed, nullptr);
  for (const TextScreen& shown : keyboard.shown) {
    EXPECT_EQ(known_layout_breach(shown, current_load), "");
  }
  TextScreen page = keyboard.shown.back();
  page.cells[12][57].character = U'x';
  EXPECT_NE(known_layout_breach(page, current_load), "");
}

TEST_F(ScreenRules, ControlCharacterInACellIsCaught) {
  draw_main_table(display, current_load);
  display.screen.cells[11][39].character = U'\n';
  EXPECT_NE(screen_breach(display.screen), "");
}

TEST_F(ScreenRules, PositionOffTheScreenIsCaught) {
  display.screen.column = screen_columns + 2;
  EXPECT_NE(screen_breach(display.screen), "");
}

TEST_F(ScreenRules, TextsAndFilesRunningPastTheirSlotsAreCaught) {
  LoadImage image = current_load.text;
  EXPECT_EQ(load_texts_breach(image, "sample"), "");
  // Fills the slot to its last byte, leaving no room for the closing NUL.
  std::memset(image.cartridge, 'x', sizeof image.cartridge);
  EXPECT_NE(load_texts_breach(image, "full cartridge"), "");

  TemporaryFolder folder;
  // The length is given because the image holds NULs, at which a plain C string would end.
  std::string record(reinterpret_cast<const char*>(&current_load.text), load_image_size);
  write_whole_file("start.up", record);
  EXPECT_EQ(startup_file_breach("start.up"), "");
  write_whole_file("start.up", record + "x");
  EXPECT_NE(startup_file_breach("start.up"), "");
  // The file breaks off ten bytes into a second image.
  write_whole_file("kordax.dta", record + "n" + record.substr(0, 10));
  EXPECT_NE(database_file_breach("kordax.dta"), "");
  EXPECT_EQ(whole_records_breach("missing.dbr", 559), "");
  EXPECT_NE(report_text_breach("RANGE\x0b\n\r", "printout"), "");
  // 0xC3 opens a two-byte UTF-8 character whose second byte is absent.
  EXPECT_NE(report_text_breach("\xc3", "printout"), "");
  EXPECT_EQ(report_text_breach("RANGE  °\n\r\f", "printout"), "");
}
}  // namespace
