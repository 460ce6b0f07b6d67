// The point-blank range search: its zero, path and range for big game and varmints,
// the candidates below 126 yards, a search that finds nothing, and the screen.
#include "calculators/point_blank_range.h"

#include <gtest/gtest.h>

#include "engine/engine_loads.h"
#include "screen/keys.h"
#include "screen/text_screen.h"
#include "support/recorded_screen.h"
#include "support/test_folder.h"
#include "text/number_format.h"

namespace {

// The load's trajectory written out on its own, for the search's zero and range.
double drop(const LoadSlot& load, double range) {
  // The sum has to be above zero, because the flight time below is divided by it.
  double v0 = load.corrected_velocity + load.wind_along_bore;
  // The drag constant depends on the launch velocity, so the same load can change its curve when
  // the wind moves it across 2600. At exactly 2600 the larger constant applies.
  double k = (v0 > 2600 ? 0.0001143 : 0.0001254) / load.corrected_bc;
  double e = std::exp(3 * k * range);
  // At range 0 e is 1, so time and drop are both 0. For short ranges e - 1 is close to 3 * k *
  // range, so k cancels and t tends to 3 * range / v0.
  double t = (e - 1) / (k * v0);
  return -(2 * std::sqrt(1 / e) + 1) * 64.32 * t * t;
}

double path(const LoadSlot& load, double range, double zero) {
  double h = load.sight_height;
  // The sight line is straight and crosses the path at the zero. At range 0 the result is -h, the
  // bullet starting below the sights; at range == zero the terms cancel to 0. The zero is a
  // divisor and must not be 0.
  return drop(load, range) - h + (h - drop(load, zero)) * range / zero;
}

LoadTexts with_velocity(LoadTexts texts, const char* velocity, const char* coefficient) {
  // The texts are passed by value, so the shared sample stays unchanged for other tests. Entries
  // 10 and 12 hold the velocity and the ballistic coefficient.
  texts[10] = velocity;
  texts[12] = coefficient;
  return texts;
}

class PointBlankSearch : public EngineTest {};

TEST_F(PointBlankSearch, ZeroIsEvenAndKeepsThePathWithinTheRadius) {
  for (const LoadTexts& texts : {sample_texts, slow_texts}) {
    // The engine works on one shared load, which is prepared anew for each set of texts.
    prepare_load(current_load, texts);
    for (double radius : {big_game_radius, varmint_radius}) {
      PointBlankRange result = search_point_blank_range(current_load, radius);
      SCOPED_TRACE(radius);
      ASSERT_TRUE(result.found);
      // The first candidate is 126 yards and the result is the candidate less 2, so 124 is the
      // lowest zero possible.
      EXPECT_GE(result.zero, 124);
      EXPECT_EQ(std::fmod(result.zero, 2), 0);
      // The height at 100 yards belongs to the candidate that failed, two yards beyond the zero
      // returned.
      EXPECT_NEAR(result.path_at_100, path(current_load, 100, result.zero + 2), 1e-9);
      // The failing candidate first rises above the radius one step of 2 yards past highest_range.
      EXPECT_GT(path(current_load, result.highest_range + 2, result.zero + 2), radius);
      EXPECT_GE(path(current_load, result.range, result.zero), -radius);
      // The range is the last whole yard at which the bullet is no more than the radius low; one
      // yard further it has dropped below.
      EXPECT_LT(path(current_load, result.range + 1, result.zero), -radius);
    }
  }
}

TEST_F(PointBlankSearch, VarmintZeroAndRangeAreShorterThanBigGame) {
  prepare_load(current_load, sample_texts);
  PointBlankRange big_game = search_point_blank_range(current_load, big_game_radius);
  PointBlankRange varmint = search_point_blank_range(current_load, varmint_radius);
  // A tighter limit on the height of the path forces a shorter zero, and with it a shorter usable
  // range.
  EXPECT_LT(varmint.zero, big_game.zero);
  EXPECT_LT(varmint.range, big_game.range);
}

TEST_F(PointBlankSearch, TheFirstScannedCandidateGivesAZeroOf124) {
  // So slow a bullet rises above the radius at 100 yards for a zero of 126.
  prepare_load(current_load, with_velocity(sample_texts, "900 ", ".100"));
  PointBlankRange result = search_point_blank_range(current_load, varmint_radius);
  ASSERT_TRUE(result.found);
  EXPECT_EQ(result.zero, 124);
  // The path is already too high at 100 yards, so the range kept is the step before it, 98.
  EXPECT_EQ(result.highest_range, 98);
}

TEST_F(PointBlankSearch, TheVelocityTestIncludesTheWindAlongTheBore) {
  // A 10 mph headwind takes the corrected velocity to 2590, the launch velocity stays 2605.
  LoadTexts texts = with_velocity(sample_texts, "2605", ".418");
  texts[6] = "0  ";
  prepare_load(current_load, texts);
  // The two velocities have to lie on different sides of 2600, or the test would not tell them
  // apart: the corrected velocity alone picks the larger drag constant, while adding the wind back
  // gives 2605 and picks the smaller.
  ASSERT_LE(current_load.corrected_velocity, 2600);
  PointBlankRange result = search_point_blank_range(current_load, big_game_radius);
  ASSERT_TRUE(result.found);
  // The tolerance is tight enough that the search agrees with path only if it picked the same drag
  // constant.
  EXPECT_NEAR(result.path_at_100, path(current_load, 100, result.zero + 2), 1e-9);
}

TEST_F(PointBlankSearch, AFlatLoadFindsNoZeroBelow450Yards) {
  // A bullet this fast and streamlined needs little rise, so the candidates run out at 450 yards
  // before one goes above the radius.
  prepare_load(current_load, with_velocity(sample_texts, "9000", ".900"));
  EXPECT_FALSE(search_point_blank_range(current_load, big_game_radius).found);
}

class PointBlankScreen : public ScreenTest {};

TEST_F(PointBlankScreen, AcceptingSetsTheZeroShown) {
  prepare_load(current_load, sample_texts);
  // The expected result is computed before the screen runs, since accepting changes the zero
  // stored in the same load.
  PointBlankRange expected = search_point_blank_range(current_load, big_game_radius);
  // The x and the q answer neither question and must be passed over: b then chooses big game and Y
  // accepts.
  keyboard.type({keys::of_char('x'), keys::of_char('b'), keys::of_char('q'), keys::of_char('Y')});
  show_point_blank_range(display, current_load);
  std::string zero = format_text("%.0f", expected.zero);
  EXPECT_EQ(text_on(display.screen, 10, 45, 3), zero);
  EXPECT_EQ(text_on(display.screen, 14, 45, 3), format_text("%3.0f", expected.range));
  EXPECT_EQ(text_on(display.screen, 8, 12, 57),
            "Use this information when sighting in this BIG GAME load!");
  EXPECT_EQ(current_load.zero_range, expected.zero);
  // The load holds its zero as a number and as text, and accepting has to update both, or the two
  // would disagree.
  EXPECT_EQ(std::string(current_load.text.zero_range), zero);
  ASSERT_EQ(keyboard.presented.size(), 1u) << "the notice is shown before the search";
  EXPECT_EQ(text_at(keyboard.presented[0], 8, 28, 23), "Calculating... Stand By");
}

TEST_F(PointBlankScreen, DecliningOrEscLeavesTheZero) {
  prepare_load(current_load, sample_texts);
  keyboard.type({keys::of_char('V'), keys::of_char('n')});
  show_point_blank_range(display, current_load);
  EXPECT_EQ(text_on(display.screen, 8, 12, 56),
            "Use this information when sighting in this VARMINT load!");
  // The second run is left at the first question, before a search.
  keyboard.type(keys::esc);
  show_point_blank_range(display, current_load);
  EXPECT_EQ(current_load.zero_range, 200);
  EXPECT_EQ(std::string(current_load.text.zero_range), "200");
  EXPECT_EQ(keyboard.keys_left(), 0u);
}

TEST_F(PointBlankScreen, NoZeroFoundIsReportedWithoutNumbers) {
  prepare_load(current_load, with_velocity(sample_texts, "9000", ".900"));
  // The y must not be taken as acceptance here, because there is no zero to store.
  keyboard.type({keys::of_char('b'), keys::of_char('y')});
  show_point_blank_range(display, current_load);
  EXPECT_NE(screen_row_text(display.screen, 8).find("No zero below 450 yards"), std::string::npos);
  // The rows for the results stay blank, so no numbers stand beside the message.
  for (int row = 10; row <= 14; ++row)
    EXPECT_EQ(screen_row_text(display.screen, row), std::string(80, ' '));
  EXPECT_EQ(current_load.zero_range, 200);
}

// The search tries zeros of its own: it needs a load that flies, not its zero range.
TEST_F(PointBlankScreen, OnlyALoadThatCannotFlyGoesWithoutASearch) {
  prepare_load(current_load, sample_texts);
  // This load serves as the reference: the one prepared next must give the same zero and range
  // despite its negative zero range.
  PointBlankRange sample = search_point_blank_range(current_load, big_game_radius);
  prepare_load(current_load, negative_zero_texts);
  keyboard.type({keys::of_char('b'), keys::of_char('n')});
  show_point_blank_range(display, current_load);
  EXPECT_EQ(text_on(display.screen, 10, 45, 3), format_text("%.0f", sample.zero));
  EXPECT_EQ(text_on(display.screen, 14, 45, 3), format_text("%3.0f", sample.range));

  // With no velocity left there is no trajectory to search, so a message takes the place of the
  // numbers.
  prepare_load(current_load, headwind_texts);
  keyboard.type({keys::of_char('b'), keys::enter});
  show_point_blank_range(display, current_load);
  EXPECT_NE(screen_row_text(display.screen, 8).find("This load has no velocity"),
            std::string::npos);
  EXPECT_EQ(keyboard.keys_left(), 0u);
}

}  // namespace
