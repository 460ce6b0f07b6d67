// Change in zero: the decision between no change, down and up, the clicks count,
// the refusals with their marks, and the Esc remembered from a re-entry.
#include "calculators/change_in_zero.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/engine_loads.h"
#include "engine/trajectory.h"
#include "screen/field_editor.h"
#include "screen/keys.h"
#include "support/recorded_screen.h"
#include "support/test_folder.h"

namespace {

TEST(ZeroChange, MessageByChange) {
  // The sign picks the direction and the size times the clicks per MOA gives the count: 1.23 * 4 =
  // 4.92 is shown as 5, and 0.16 * 4 = 0.64 as 1. A change of exactly 0.15 either way still counts
  // as none.
  struct Case {
    double change;
    int clicks;
    const char* message;
  };
  const Case cases[] = {
      {-1.23, 4, " For this change of -1.23 MOA, adjust your scope  5 clicks down "},
      {0.15, 4, " No change in scope settings required! "},
      {-0.15, 4, " No change in scope settings required! "},
      {0.16, 4, " For this change of 0.16 MOA, adjust your scope  1 clicks up "},
      {2.5, 8, " For this change of 2.50 MOA, adjust your scope 20 clicks up "},
  };
  for (const Case& c : cases) EXPECT_EQ(zero_change_message(c.change, c.clicks), c.message);
}

// A drop below the bore line is negative, so subtracting it adds to the sight height.
TEST(ZeroChange, BoreAngle) {
  // 1.5 inches of sight and 3.5 of drop over 100 yards: 5 inches per 100 yards.
  EXPECT_NEAR(bore_angle_moa(1.5, -3.5, 100), 4.7747, 1e-4);
}

class ZeroScreen : public ScreenTest {
 protected:
  // The order matters: the zero drop is worked out from the load that prepare_load has just
  // filled.
  void SetUp() override {
    prepare_load(current_load, sample_texts);
    store_zero_drop(current_load);
  }
};

TEST_F(ZeroScreen, SameRangeNeedsNoChange) {
  // The first two Enters keep the new range, which starts as the current 200, and the clicks; the
  // third answers the closing banner.
  keyboard.type({keys::enter, keys::enter, keys::enter});
  show_change_in_zero(display, current_load);
  EXPECT_EQ(text_on(display.screen, 7, 35, 3), "200");
  EXPECT_EQ(text_on(display.screen, 11, 20, 39), " No change in scope settings required! ");
  EXPECT_EQ(screen_cell(display.screen, 11, 20).background, 7);
}

// A load of round numbers: 2800 ft/s, coefficient .5 (k = .0002286 per foot), no wind
// along the bore, sight 1.5 inches, zeroed at 200 yards with a drop there of 9.7292
// inches, so A(200) = (1.5 + 9.7292) / 200 x 95.493 = 5.3616 MOA. At 100 yards the
// flight takes t = (e^0.06858 - 1) / (k x 2800) = 0.110902 s, the bullet is at 2614.4 ft/s
// and has dropped (1 + 2 x sqrt(2614.4 / 2800)) x 64.32 x t^2 = 2.3199 inches, so
// A(100) = 3.6478 and M = -1.7138 MOA: 6.86 clicks down at 4 a MOA. The other ranges
// are worked the same way.
TEST_F(ZeroScreen, TheChangeAndItsClicksAreWorkedFromBothBoreAngles) {
  current_load.corrected_velocity = 2800;
  current_load.corrected_bc = 0.5;
  current_load.wind_along_bore = 0;
  current_load.sight_height = 1.5;
  current_load.zero_range = 200;
  current_load.zero_drop = -9.7292;
  struct Case {
    const char* range;
    const char* clicks_per_inch;
    const char* message;
  } cases[] = {
      {"100", "4", " For this change of -1.71 MOA, adjust your scope  7 clicks down "},
      {"100", "8", " For this change of -1.71 MOA, adjust your scope 14 clicks down "},
      {"150", "4", " For this change of -1.00 MOA, adjust your scope  4 clicks down "},
      {"190", "4", " For this change of -0.22 MOA, adjust your scope  1 clicks down "},
      {"210", "4", " For this change of 0.22 MOA, adjust your scope  1 clicks up "},
      {"300", "4", " For this change of 2.43 MOA, adjust your scope 10 clicks up "},
  };
  for (const Case& c : cases) {
    keyboard.type_text(c.range);
    keyboard.type(keys::enter);
    keyboard.type_text(c.clicks_per_inch);
    keyboard.type({keys::enter, keys::enter});
    show_change_in_zero(display, current_load);
    EXPECT_EQ(text_on(display.screen, 11, 9, static_cast<int>(std::strlen(c.message))), c.message)
        << c.range << " yards, " << c.clicks_per_inch << " clicks per inch";
  }
}

TEST_F(ZeroScreen, UpFromTheClicksGoesBackToTheRange) {
  keyboard.type_text("100");
  keyboard.type({keys::enter, keys::up});
  keyboard.type_text("300");  // a longer zero than the 200 yards of the load
  keyboard.type({keys::enter, keys::enter, keys::enter});
  show_change_in_zero(display, current_load);
  EXPECT_EQ(text_on(display.screen, 8, 35, 3), "300");
  EXPECT_NE(screen_row_text(display.screen, 11).find("clicks up"), std::string::npos);
  EXPECT_EQ(keyboard.keys_left(), 0u);
}

TEST_F(ZeroScreen, RefusedRangeIsMarkedAndItsEscRemembered) {
  // The two spaces overwrite the rest of the 200 already in the field; a lone 0 would leave its
  // other digits standing.
  keyboard.type_text("0  ");
  keyboard.type({keys::enter, keys::esc});  // the re-entry ends, 0 is refused again
  keyboard.type_text("150");
  keyboard.type(keys::enter);
  keyboard.type_text("4");
  keyboard.type(keys::enter);
  show_change_in_zero(display, current_load);
  EXPECT_TRUE(keyboard.was_shown(8, 50, "<-ERROR"));
  EXPECT_EQ(text_on(display.screen, 8, 35, 3), "150");
  // The remembered Esc ends the screen after the clicks field: no result, no banner wait.
  EXPECT_EQ(text_on(display.screen, 11, 9, 10), std::string(10, ' '));
  EXPECT_EQ(keyboard.keys_left(), 0u);
}

TEST_F(ZeroScreen, ClicksAreOneToNine) {
  // Keeps the range, so that the keys after it go to the clicks field: 0 and x are refused there
  // and 9 is taken.
  keyboard.type(keys::enter);
  keyboard.type_text("0");
  keyboard.type(keys::enter);
  keyboard.type_text("x");
  keyboard.type(keys::enter);
  keyboard.type_text("9");
  keyboard.type({keys::enter, keys::enter});
  show_change_in_zero(display, current_load);
  EXPECT_TRUE(keyboard.was_shown(9, 50, "<-ERROR"));
  // Seven blanks cover the whole "<-ERROR" mark, which must be gone once a valid count is entered.
  EXPECT_EQ(text_on(display.screen, 9, 50, 7), "       ");
  EXPECT_EQ(text_on(display.screen, 9, 35, 1), "9");
  EXPECT_EQ(keyboard.keys_left(), 0u);
}

TEST_F(ZeroScreen, UncomputableLoadShowsNoNumbers) {
  // Set after SetUp has stored the zero drop, so the stored drop is still that of the sound load
  // and only what the screen computes itself is affected.
  current_load.corrected_bc = 0;
  keyboard.type_text("100");
  keyboard.type({keys::enter, keys::enter, keys::enter});
  show_change_in_zero(display, current_load);
  EXPECT_EQ(screen_row_text(display.screen, 11).find("nan"), std::string::npos);
  EXPECT_EQ(screen_row_text(display.screen, 11).find("inf"), std::string::npos);
  // The row must still say something: leaving it blank would also pass the two checks above.
  EXPECT_NE(text_on(display.screen, 11, 9, 5), "     ");
}

// What the screen says for each zero the model cannot work from or to.
TEST_F(ZeroScreen, SaysWhichRangeCannotBeComputed) {
  // The cases part the two failures: 9e9 is read as a number but lies beyond the model, so the new
  // range is blamed, while the headwind load fails already at its current zero. A negative current
  // zero is still worked from.
  struct Case {
    const char* what;
    const LoadTexts* texts;
    const char* new_range;
    const char* current;  // at row 7, column 35
    const char* message;  // at row 11, column 9
  } cases[] = {
      {"negative zero", &negative_zero_texts, "100", " -5", " For this change of"},
      {"new range 9e9", &sample_texts, "9e9", "200",
       " The new zero range cannot be computed for this load. "},
      {"headwind", &headwind_texts, "100", "200",
       " This load gives no trajectory to work a change of zero from. "},
  };
  // The cases share one keyboard and one load, so each pass fills the load anew and has to use up
  // its own keys before the next adds more.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare_load(current_load, *c.texts);
    store_zero_drop(current_load);
    keyboard.type_text(c.new_range);
    keyboard.type({keys::enter, keys::enter, keys::enter});
    show_change_in_zero(display, current_load);
    EXPECT_EQ(text_on(display.screen, 7, 35, 3), c.current);
    // Only as many cells as the expected text has are compared, so the first case checks how the
    // message opens and leaves its numbers open.
    EXPECT_EQ(text_on(display.screen, 11, 9, int(std::string(c.message).size())), c.message);
  }
}

TEST_F(ZeroScreen, CurrentZeroBeyondTheModelIsSaidAndKeptAsTyped) {
  // Changes a copy, as the other tests load the same sample_texts.
  LoadTexts texts = sample_texts;
  texts[15] = "9e9";
  prepare_load(current_load, texts);
  store_zero_drop(current_load);
  keyboard.type({keys::enter, keys::enter, keys::enter});
  show_change_in_zero(display, current_load);
  // The number would need ten digits, so dashes stand in its three cells; the blanks after them
  // show that nothing ran on.
  EXPECT_EQ(text_on(display.screen, 7, 35, 8), "---     ");
  EXPECT_EQ(text_on(display.screen, 8, 35, 3), "9e9");
  // Both ranges are 9e9 here, and the current one is the one named.
  std::string message = " The current zero range cannot be computed for this load. ";
  EXPECT_EQ(text_on(display.screen, 11, 9, int(message.size())), message);
}

}  // namespace
