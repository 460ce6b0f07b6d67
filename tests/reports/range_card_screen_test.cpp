// The range card screen: the card of the load as it is now, paged; its forms, what
// they refuse and where their settings are kept; printing; truing into the load.
#include "reports/range_card_screen.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

#include "reports/card_file.h"
#include "screen/keys.h"
#include "support/other_user.h"
#include "support/test_folder.h"

namespace {
uint16_t k(char c) {
  return keys::of_char(c);
}

bool shown_anywhere(const TextScreen& screen, const std::string& text) {
  for (int row = 1; row <= 25; ++row) {
    if (row_shows(screen, row, text)) return true;
  }
  return false;
}

// The path the card shows at the range, read from its elevation row; NaN when no row
// of the screen begins with that range.
double path_shown_at(const TextScreen& screen, int range) {
  const std::regex elevation_row("^ *" + std::to_string(range) + " +(-?[0-9]+\\.[0-9]+) ");
  for (int row = 1; row <= 25; ++row) {
    std::string text = row_text(screen, row);
    std::smatch path;
    if (std::regex_search(text, path, elevation_row)) return std::stod(path[1]);
  }
  return NAN;
}

class CardScreen : public ScreenTest {
 protected:
  CardScreen() {
    setenv("KORDAX_PRINTER", "card.prn", 1);
    use_sample_load();
  }
  ~CardScreen() override { unsetenv("KORDAX_PRINTER"); }

  void set_load_text(char* field, std::size_t bytes, const char* text) {
    set_field_text(field, bytes, text);
    parse_slot_fields(current_load);
    derive_load(current_load);
  }
  void use_bullet_of(const char* weight) {
    set_load_text(current_load.text.bullet_weight, sizeof current_load.text.bullet_weight, weight);
  }
  // A field of the form cleared and typed, then Enter.
  void type_field(const std::string& text) {
    keyboard.type(keys::ctrl_u);
    keyboard.type_text(text);
    keyboard.type(keys::enter);
  }
  void type_form(char letter, std::initializer_list<std::string> fields) {
    keyboard.type(k(letter));
    for (const std::string& field : fields) type_field(field);
  }
  // The model form: point mass with the drag and the coefficient, no other inputs.
  void type_point_mass(const std::string& drag, const std::string& coefficient) {
    type_form('m', {"point-mass", drag, coefficient, "", "", "", "", ""});
  }
  const TextScreen& show_until_esc() {
    keyboard.type(keys::esc);
    show_range_card(display, current_load, program.card_book);
    return keyboard.shown.back();
  }
  TemporaryFolder folder;
};

// The sample's come-up at 300 yards: 8.03 in low is 8.03 / (3 x 1.0472) = 2.56 MOA,
// 8.03 / 10.8 = 0.74 MIL and 10 clicks of a quarter MOA up.
TEST_F(CardScreen, ShowsTheLoadAsItIsNowAndPagesDownToTheWind) {
  keyboard.type(keys::page_down);
  const TextScreen& last = show_until_esc();
  const TextScreen& first = keyboard.shown.front();
  EXPECT_TRUE(row_shows(first, 11, "ELEVATION"));
  EXPECT_TRUE(shown_anywhere(first, "  300     -8.03   2.56   0.74     10 Up"));
  EXPECT_FALSE(shown_anywhere(first, "WIND:"));
  EXPECT_TRUE(shown_anywhere(last, "WIND: the correction for 10 mph at 90°"));
  EXPECT_TRUE(shown_anywhere(last, "1000  103.65 L   9.90   2.88  40 Right"));

  set_load_text(current_load.text.muzzle_velocity, sizeof current_load.text.muzzle_velocity,
                "3000");
  keyboard.type(keys::f1);
  keyboard.type(k(' '));
  EXPECT_TRUE(shown_anywhere(show_until_esc(), "Muzzle velocity 3000 ft/s"));
  EXPECT_TRUE(row_shows(keyboard.first_screen_showing(3, "RANGE CARD HELP SCREEN"), 9,
                        "M  -------  The model: classic, or point mass"));
}

TEST_F(CardScreen, SettingsAreKeptForTheirBulletInTheFileBesideStartup) {
  type_form('r', {"0", "300", "100"});
  type_form('c', {"0.1 mil"});
  type_point_mass("g7", "0.25");
  const TextScreen& shown = show_until_esc();
  EXPECT_TRUE(shown_anywhere(shown, "Clicks of 0.1 MIL"));
  EXPECT_TRUE(shown_anywhere(shown, "Coefficient 0.250"));
  EXPECT_NE(read_whole_file("rangecard.txt")
                .find("bullet 150 0.308 .308 Winchester\nfrom 0\nto 300\nevery 100\n"
                      "click 0.1 MIL\nmodel point-mass\ndrag g7\ncoefficient 0.25\n"),
            std::string::npos)
      << read_whole_file("rangecard.txt");

  // Another bullet keeps the card's ranges and click but never this bullet's coefficient.
  use_bullet_of("168");
  const TextScreen& other = show_until_esc();
  EXPECT_TRUE(shown_anywhere(other, "Clicks of 0.1 MIL"));
  EXPECT_TRUE(shown_anywhere(other, "No coefficient"));
  EXPECT_TRUE(shown_anywhere(other, "load's own, 0.418"));
  EXPECT_TRUE(shown_anywhere(other, "BC 0.418 is the load's own: none entered for this bullet"))
      << "the card itself says so, as printed";

  // A fresh run reads the file: the 150-grain bullet's own settings come back.
  use_bullet_of("150");
  program.card_book = read_card_file();
  EXPECT_TRUE(shown_anywhere(show_until_esc(), "Coefficient 0.250"));
}

TEST_F(CardScreen, AFormRefusesWhatMakesNoCardAndEscLeavesTheSettings) {
  const struct {
    char letter;
    std::initializer_list<std::string> fields;
    const char* refusal;
  } cases[] = {
      {'r', {"500", "100", "100"}, "the range list is empty"},
      {'r', {"0", "1000", "1"}, "more than 200 ranges"},
      {'r', {"0", "1e3", "x"}, "A whole number of yards"},
      {'c', {"0.001 moa"}, "0.01 to 5 MOA or 0.001 to 1.5 MIL"},
      {'m', {"point-mass", "g7", "0", "", "", "", "", ""}, "A coefficient above 0"},
      {'m', {"point-mass", "g7", "", "101", "", "", "", ""}, "humidity of 0 to 100"},
      {'m', {"point-mass", "g7", "", "", "", "1.2", "", ""}, "needs both twist and bullet length"},
      {'m', {"point-mass", "g7", "", "", "-9", "", "", ""}, "needs both twist and bullet length"},
      {'m', {"point-mass", "g7", "", "", "", "", "", "90"}, "An azimuth needs the latitude"},
      {'m', {"point-mass", "nofile.csv", "", "", "", "", "", ""}, "cannot read nofile.csv"},
      {'m', {"point-mass", "bad.csv", "", "", "", "", "", ""}, "bad.csv: line 3:"},
      // the file's own text quoted, its escape shown as the PC's glyph
      {'m', {"point-mass", "esc.csv", "", "", "", "", "", ""}, "\"0←[2J\" is not"},
  };
  write_whole_file("bad.csv", "mach,cd\n0.5,0.2\n0.4,0.3\n");
  write_whole_file("esc.csv", "0.5,0.2\n0.6,0\x1B[2J\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal);
    keyboard.shown.clear();
    type_form(c.letter, c.fields);
    keyboard.type(keys::esc);  // gives the refused form up
    const TextScreen& after = show_until_esc();
    EXPECT_TRUE(shown_anywhere(
        keyboard.first_screen([&](const TextScreen& s) { return shown_anywhere(s, c.refusal); }),
        c.refusal));
    EXPECT_TRUE(shown_anywhere(after, "Model: classic"));
    EXPECT_TRUE(shown_anywhere(after, "Clicks of 0.25 MOA"));
  }
  EXPECT_FALSE(settings_for(program.card_book, current_load).own);
  EXPECT_EQ(access("rangecard.txt", F_OK), -1) << "nothing was changed, nothing written";
}

// The form takes every value the command line and the settings file take, so that it
// never refuses a value it was given to show.
TEST_F(CardScreen, TheModelFormTakesWhatTheCommandLineTakes) {
  type_form('m', {"point-mass", "g1", "3", "", "", "", "45", "400"});
  show_until_esc();
  const PointMassChoice& kept = settings_for(program.card_book, current_load).settings.point_mass;
  EXPECT_EQ(kept.coefficient, 3.0);
  EXPECT_EQ(kept.azimuth, 400.0);
}

// Over the card, whose own hint line speaks of its letters, a form says how it is
// filled in and left.
TEST_F(CardScreen, AFormSaysHowItIsFilledInAndLeft) {
  keyboard.type(k('r'));
  keyboard.type(keys::esc);
  show_until_esc();
  const TextScreen& form = keyboard.first_screen_showing(7, "RANGES OF THE CARD");
  EXPECT_TRUE(shown_anywhere(form, "Enter: next field"));
  EXPECT_TRUE(shown_anywhere(form, "Ctrl+U: clear"));
  EXPECT_TRUE(shown_anywhere(form, "Esc: leave"));
}

TEST_F(CardScreen, PrintsTheCardWithPrinterLineEnds) {
  type_form('r', {"100", "300", "100"});
  keyboard.type({k('p'), keys::enter});
  show_until_esc();
  std::string printed = read_whole_file("card.prn");
  EXPECT_TRUE(printed.starts_with("RANGE CARD\n\r-----")) << printed;
  EXPECT_NE(printed.find("\n\r  300     -8.03   2.56   0.74     10 Up  2189   1596  0.364\n\r"),
            std::string::npos)
      << printed;
  EXPECT_TRUE(printed.ends_with("  300    7.57 L   2.41   0.70  10 Right\n\r\f")) << printed;
}

// Trued to the card's own path at 500 yards, the velocity comes back as the load's;
// a shot seen lower gives a slower load, which Y takes into its field.
TEST_F(CardScreen, TruingTakesTheVelocityIntoTheLoadOnlyWhenAsked) {
  type_form('t', {"velocity", "500", "-47.14"});
  keyboard.type(k('n'));
  show_until_esc();
  EXPECT_TRUE(row_shows(keyboard.first_screen_showing(13, "Trued velocity"), 13,
                        "Trued velocity 2800 ft/s,"));
  EXPECT_TRUE(row_shows(keyboard.shown.back(), 24, "Trued velocity 2800 ft/s, not taken"));
  EXPECT_STREQ(current_load.text.muzzle_velocity, "2800");

  type_form('t', {"v", "500", "-60"});
  keyboard.type(k('y'));
  const TextScreen& taken = show_until_esc();
  EXPECT_TRUE(row_shows(taken, 24, "Taken into the load: muzzle velocity ")) << row_text(taken, 24);
  int velocity = std::atoi(current_load.text.muzzle_velocity);
  EXPECT_TRUE(row_shows(taken, 24, "muzzle velocity " + std::to_string(velocity)))
      << row_text(taken, 24);
  // With the velocity kept to a foot a second the card puts the shot where it was seen.
  EXPECT_NEAR(path_shown_at(taken, 500), -60, 0.1) << velocity;
  EXPECT_LT(velocity, 2800);
  EXPECT_NEAR(current_load.corrected_velocity, velocity, 1e-3) << "the load is derived afresh";

  type_form('t', {"coefficient", "200", "3 moa"});
  const TextScreen& refused = show_until_esc();
  EXPECT_TRUE(row_shows(refused, 24, "no solution: at the zero range")) << row_text(refused, 24);
}

// The point-mass coefficient trued goes into this bullet's card settings and file; the
// load's own coefficient, which the classic model and the other screens use, stays.
TEST_F(CardScreen, ATruedPointMassCoefficientIsKeptForTheBullet) {
  type_point_mass("g7", "0.25");
  type_form('t', {"c", "800", "-150"});
  keyboard.type(k('y'));
  const TextScreen& taken = show_until_esc();
  EXPECT_TRUE(row_shows(taken, 24, "Taken: this bullet's g7 coefficient ")) << row_text(taken, 24);
  std::optional<double> trued =
      settings_for(program.card_book, current_load).settings.point_mass.coefficient;
  ASSERT_TRUE(trued.has_value());
  EXPECT_GT(*trued, 0.25) << "a shot seen higher than the card's path flies a better bullet";
  EXPECT_DOUBLE_EQ(*trued * 1000, std::round(*trued * 1000)) << "kept to the thousandth";
  // The card then puts the shot where it was seen, as near as a coefficient kept to the
  // thousandth can (a thousandth moves the path there by about a fifth of an inch).
  EXPECT_NEAR(path_shown_at(taken, 800), -150, 0.15) << *trued;
  EXPECT_STREQ(current_load.text.ballistic_coefficient, ".418");
  EXPECT_NE(read_whole_file("rangecard.txt").find("coefficient 0."), std::string::npos);
}

// The file is written as start.up is: a file the user made read-only is not replaced,
// nor is the target of another user's link in a shared folder.
TEST_F(CardScreen, TheSettingsFileIsNotWrittenWhereStartupWouldNotBe) {
  if (!can_switch_user()) GTEST_SKIP() << "switching users needs root";
  const struct {
    const char* what;
    const char* file;  // what is checked afterwards
    bool link;
  } cases[] = {{"a read-only file", "rangecard.txt", false},
               {"another user's link", "victim", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TemporaryFolder inner;
    chmod(".", 01777);
    write_whole_file(c.file, "# kept\n");
    if (c.link) {
      chmod(c.file, 0666);
      ASSERT_EQ(symlink(c.file, "rangecard.txt"), 0);
      ASSERT_EQ(lchown("rangecard.txt", 4321, 4321), 0);
    } else {
      chmod(c.file, 0444);
    }
    keyboard.shown.clear();
    type_form('r', {"0", "500", "50"});
    keyboard.type(k(' '));  // leaves the message
    OtherUserResult result = run_as_other_user([this](std::string& shown) {
      show_until_esc();
      const TextScreen& message = keyboard.first_screen_showing(13, "UNABLE TO SAVE RANGECARD.TXT");
      shown = row_text(message, 14);
      return true;
    });
    ASSERT_TRUE(result.ran);
    EXPECT_NE(result.error.find(std::strerror(EACCES)), std::string::npos) << result.error;
    EXPECT_EQ(read_whole_file(c.file), "# kept\n");
  }
}
// Only the first MiB of a larger file is read: saving that part would lose the rest.
TEST(CardFile, AFileTooLargeToHaveBeenReadWholeIsNotReplaced) {
  TemporaryFolder folder;
  std::string large = "bullet 150 0.308 .308 Winchester\nfrom 100\n" + std::string(1 << 20, '#');
  write_whole_file("rangecard.txt", large);
  Result<> written = write_card_file(read_card_file());
  EXPECT_FALSE(written.ok());
  EXPECT_EQ(read_whole_file("rangecard.txt"), large);
}
}  // namespace
