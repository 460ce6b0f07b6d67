// Truing: the value found puts the shot where a load with that value puts it, for
// both models and both values, and the cases without a solution say why.
#include "engine/truing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine_loads.h"

namespace {

// The sample load from a 22-inch barrel against a 24-inch manual barrel, zeroed at 200.
LoadSlot short_barrel_load(const char* velocity, const char* coefficient) {
  LoadTexts texts = sample_texts;
  texts[0] = "22";
  texts[10] = velocity;
  texts[12] = coefficient;
  LoadSlot load{};
  prepare_load(load, texts);
  return load;
}

TEST(Truing, FindsTheVelocityAndCoefficientThatPutTheShotWhereItWasSeen) {
  struct Case {
    TruedValue value;
    const char* velocity;
    const char* coefficient;
    double truth;  // the value of the load the shot was seen from
    double tolerance;
  };
  const Case cases[] = {
      {TruedValue::muzzle_velocity, "2650", ".418", 2650, 0.05},
      {TruedValue::ballistic_coefficient, "2800", ".365", 0.365, 1e-5},
  };
  for (const Case& c : cases) {
    LoadSlot seen_from = short_barrel_load(c.velocity, c.coefficient);
    LoadSlot load = short_barrel_load("2800", ".418");
    bool velocity = c.value == TruedValue::muzzle_velocity;
    // The point-mass shot is seen from a G7 coefficient of 0.21 (or the truth) and
    // trued from 0.21 (or 0.19).
    PointMassModel seen_model = point_mass_model(DragFunction::g7, velocity ? 0.21 : c.truth);
    PointMassModel model = point_mass_model(DragFunction::g7, velocity ? 0.21 : 0.19);
    for (double range : {100.0, 600.0}) {
      SCOPED_TRACE(range);
      store_zero_drop(seen_from);
      SeenShot classic_shot{range, shown_row(seen_from, range).path};
      TruingResult classic = true_classic(load, c.value, classic_shot);
      EXPECT_EQ(classic.failure, TruingFailure::none);
      EXPECT_NEAR(classic.value, c.truth, c.tolerance);
      EXPECT_NEAR(classic.row.path, classic_shot.path, 0.01);

      SeenShot point_mass_shot{range, point_mass_row(seen_from, seen_model, range).path};
      TruingResult point_mass = true_point_mass(load, model, c.value, point_mass_shot);
      EXPECT_EQ(point_mass.failure, TruingFailure::none);
      EXPECT_NEAR(point_mass.value, c.truth, c.tolerance);
      EXPECT_NEAR(point_mass.row.path, point_mass_shot.path, 0.01);
      EXPECT_EQ(point_mass.row.range, range);
    }
  }
}

// A trial value whose shot falls short of the range is one more bound, not the end of
// the search: a rimfire bullet seen 190 feet low at 300 yards has a G1 coefficient of
// 0.016, and the search tries 0.0139 on its way, with which it never gets there.
TEST(Truing, ATrialThatFallsShortOfTheRangeDoesNotEndTheSearch) {
  LoadTexts texts = sample_texts;
  texts[10] = "1080";
  texts[11] = ".223";
  texts[12] = ".138";
  texts[13] = "40 ";
  texts[15] = "50 ";
  LoadSlot load{};
  prepare_load(load, texts);
  ASSERT_TRUE(
      std::isnan(point_mass_row(load, point_mass_model(DragFunction::g1, 0.0139), 300).path));
  SeenShot seen{300, point_mass_row(load, point_mass_model(DragFunction::g1, 0.016), 300).path};
  TruingResult result = true_point_mass(load, point_mass_model(DragFunction::g1, 0.138),
                                        TruedValue::ballistic_coefficient, seen);
  EXPECT_EQ(result.failure, TruingFailure::none);
  EXPECT_NEAR(result.value, 0.016, 1e-5);
}

TEST(Truing, SaysWhyThereIsNoSolution) {
  LoadSlot load = short_barrel_load("2800", ".418");
  PointMassModel model = point_mass_model(DragFunction::g1, 0.418);
  struct Case {
    SeenShot seen;
    TruingFailure failure;
  };
  const Case cases[] = {
      {{0, -3}, TruingFailure::range_not_positive},
      {{NAN, -3}, TruingFailure::range_not_positive},
      {{200, -3}, TruingFailure::at_zero_range},
      // Beyond the zero no bullet flies flatter than the bore line: 5 feet high at 300
      // yards is out of reach of every velocity and coefficient.
      {{300, 60}, TruingFailure::out_of_bounds},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seen.path);
    for (TruedValue value : {TruedValue::muzzle_velocity, TruedValue::ballistic_coefficient}) {
      EXPECT_EQ(true_classic(load, value, c.seen).failure, c.failure);
      TruingResult result = true_point_mass(load, model, value, c.seen);
      EXPECT_EQ(result.failure, c.failure);
      EXPECT_TRUE(std::isnan(result.value));
      EXPECT_STRNE(truing_failure_text(result.failure, value), "");
    }
  }
}

TEST(Truing, AComeUpIsTheShotSeenThatFarLow) {
  // 1 MOA at 100 yards is 1.047 inches.
  EXPECT_NEAR(path_of_come_up(M_PI / 180 / 60, 100), -1.0472, 1e-4);
  EXPECT_NEAR(path_of_come_up(-0.002, 500), 36, 1e-9);
}

}  // namespace
