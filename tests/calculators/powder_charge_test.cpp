// The powder charge computation: the worked loads, the powder index boundaries,
// the pressure factor table and the measurements that give no load.
#include "calculators/powder_charge.h"

#include <gtest/gtest.h>

#include <cstring>

#include "calculators/charge_measurements.h"
#include "engine/readings.h"
#include "text/number_format.h"

namespace {
// Checks the powder charge computation without a screen. Measurement texts are turned into numbers
// in field order and handed to compute_charge, which returns either a refusal or a load with its
// ratios, velocity and pressure. The steps it rests on, the choice of powder by index and the
// lookup of the pressure factor, are also tested alone at their boundaries. Where a result is
// shown to the user, it is compared in its printed form, so rounding is part of the check.
ChargeResult compute(const ChargeTexts& texts) {
  double value[measure::count];
  for (int i = 0; i < measure::count; ++i) value[i] = decimal_reading(texts[i].c_str());
  return compute_charge(value);
}

ChargeTexts with(ChargeTexts texts, int field, const char* text) {
  // The texts are a copy, so one field can be changed and calls can be nested while the shared
  // sample stays as it is.
  texts[field] = text;
  return texts;
}

TEST(PowderCharge, WorkedLoadsGiveTheirChargeVelocityAndPressure) {
  struct Case {
    const ChargeTexts* texts;
    const char* result_line;
    const char* details;  // ER, mass ratio, starting load, velocity, pressure
    int column;
    double factor;
    const char* powder_index;
  } cases[] = {
      {&thirty_caliber, "Use 52.9 grains of IMR 4831/4350.", "7.6 0.35 52.92 2833 45722", 2, 1.74,
       "109.4"},
      {&thirty_caliber_boat_tail, "Use 53.4 grains of IMR 4831/4350.", "7.5 0.36 53.35 2839 45985",
       2, 1.74, "109.1"},
      {&twenty_two, "Use 24.1 grains of IMR 3031.", "8.8 0.44 24.09 3206 46812", 2, 1.99, "135.8"},
  };
  for (const Case& c : cases) {
    ChargeResult r = compute(*c.texts);
    ASSERT_EQ(r.refusal, ChargeRefusal::none) << c.result_line;
    ASSERT_NE(r.powder, nullptr);
    EXPECT_EQ(format_text("Use %4.1f grains of %s", r.charge, r.powder), c.result_line);
    // The ratio printed on the details screen is formed here from the charge itself; r.mass_ratio
    // can differ from it when the charge is reduced.
    double wb = decimal_reading((*c.texts)[measure::bullet_weight].c_str());
    EXPECT_EQ(format_text("%2.1f %2.2f %3.2f %4.0f %5.0f", r.expansion_ratio, r.charge / wb,
                          r.charge, r.velocity, r.pressure),
              c.details);
    EXPECT_EQ(r.column, c.column);
    // An expansion ratio of about 7.5 lies between the table rows for 7.4 and 7.6, so the first
    // two loads get the mean of 1.72 and 1.76, which is 1.74.
    EXPECT_DOUBLE_EQ(r.pressure_factor, c.factor);
    EXPECT_EQ(format_text("%.1f", r.powder_index), c.powder_index);
  }
  EXPECT_EQ(format_text("%.3f %.3f", compute(thirty_caliber).seating_depth,
                        compute(thirty_caliber_boat_tail).boat_tail_water),
            "0.344 0.497");
}

TEST(PowderCharge, PowderIndexOnABoundaryFallsToTheNextRow) {
  struct Case {
    double index;
    const char* powder;
  } cases[] = {
      {180.01, nullptr},       {180, "IMR 4227."}, {165.01, "IMR 4227."},
      {165, "IMR 4198."},      {145, "IMR 3031."}, {125, "IMR 4064/4320/4895."},
      {110, "IMR 4831/4350."}, {91, "IMR 7828."},  {80.01, "IMR 7828."},
      {80, nullptr},           {20, nullptr},
  };
  // The upper limit belongs to a powder's range and the lower one does not: 165.01 still gives IMR
  // 4227, while 165 gives IMR 4198. Above 180, and at 80 or below, the name is null.
  for (const Case& c : cases) {
    const char* powder = choose_powder(c.index).name;
    if (c.powder == nullptr) {
      EXPECT_EQ(powder, nullptr) << c.index;
    } else {
      ASSERT_NE(powder, nullptr) << c.index;
      EXPECT_STREQ(powder, c.powder) << c.index;
    }
  }
}

TEST(PowderCharge, FastPowdersTakeTheReducedChargeButKeepTheirRatios) {
  // A light .224 bullet in a roomy case: powder index about 153, IMR 4198.
  ChargeTexts texts = {"040.0", "070.0", "040.0", "0.600", ".224",
                       "1.760", "2.260", ".000",  ".000",  "24.0"};
  ChargeResult r = compute(texts);
  ASSERT_NE(r.powder, nullptr);
  EXPECT_STREQ(r.powder, "IMR 4198.");
  double full_charge = 0.86 * r.powder_space;
  // The factor is 0.80 / 0.86, so the charge comes to 0.80 of the powder space in place of 0.86.
  EXPECT_DOUBLE_EQ(r.charge, full_charge * 0.930232558139535);
  // The mass ratio, which also selects the table column, stays with the full charge. Taking it
  // from r.charge would give a smaller ratio for these powders.
  EXPECT_DOUBLE_EQ(r.mass_ratio, full_charge / 40.0);
  EXPECT_EQ(r.column, 4);
}

TEST(PressureFactorTable, KeysRiseAndFactorsRunEvenlyAcrossAndDown) {
  EXPECT_DOUBLE_EQ(pressure_factor_table[0][0], 5.0);
  EXPECT_DOUBLE_EQ(pressure_factor_table[30][0], 11.0);
  EXPECT_DOUBLE_EQ(pressure_factor_table[33][0], 13.0);
  for (int i = 0; i < pressure_factor_rows; ++i) {
    // Column 0 holds the expansion ratio of the row. The first 30 steps of 0.2 lead from 5.0 to
    // 11.0; the last three rows reach 13.0 in wider steps, so the even spacing is not checked
    // there.
    if (i > 0 && i <= 30) {
      EXPECT_NEAR(pressure_factor_table[i][0] - pressure_factor_table[i - 1][0], 0.2, 1e-9) << i;
    }
    for (int j = 1; j <= 9; ++j) {
      if (j > 1) {
        // Neighbouring columns may hold equal factors, but down a column each factor has to be
        // larger than the one above it.
        EXPECT_LE(pressure_factor_table[i][j], pressure_factor_table[i][j - 1]) << i << "/" << j;
      }
      if (i > 0) {
        EXPECT_GT(pressure_factor_table[i][j], pressure_factor_table[i - 1][j]) << i << "/" << j;
      }
    }
  }
}

TEST(PressureFactorTable, BracketingRowsAreAveragedAndTheEdgesGiveNothing) {
  // A ratio that equals a row's key is still averaged with the next row: 7.4 takes the rows for
  // 7.4 and 7.6.
  EXPECT_DOUBLE_EQ(*pressure_factor(7.4, 2), (1.72 + 1.76) / 2);
  EXPECT_DOUBLE_EQ(*pressure_factor(5.0, 1), (1.27 + 1.31) / 2);
  EXPECT_DOUBLE_EQ(*pressure_factor(12.99, 9), (2.33 + 2.48) / 2);
  EXPECT_DOUBLE_EQ(*pressure_factor(6.9, 5), (1.555 + 1.59) / 2);
  EXPECT_DOUBLE_EQ(*pressure_factor(11.2, 6), (2.25 + 2.33) / 2);
  EXPECT_FALSE(pressure_factor(4.99, 1));
  // The last key has no row after it to average with, so 13.0 gives nothing, while 12.99 still
  // uses the last two rows.
  EXPECT_FALSE(pressure_factor(13.0, 1));
  // Column 0 would return a key as if it were a factor, and column 10 lies past the end of the
  // row, so neither gives a value.
  EXPECT_FALSE(pressure_factor(7.5, 0));
  EXPECT_FALSE(pressure_factor(7.5, 10));
}

TEST(PowderCharge, MeasurementsWithoutAMeaningfulLoadAreRefused) {
  struct Case {
    ChargeTexts texts;
    ChargeRefusal refusal;
  } cases[] = {
      {with(thirty_caliber, measure::overall_length, "3.700"),
       ChargeRefusal::negative_seating_depth},
      {with(thirty_caliber, measure::water_filled_weight, "190.0"), ChargeRefusal::no_powder_space},
      {with(thirty_caliber, measure::barrel_length, "4.0"),
       ChargeRefusal::expansion_ratio_outside_table},
      {with(thirty_caliber, measure::barrel_length, "50.0"),
       ChargeRefusal::expansion_ratio_outside_table},
      {with(thirty_caliber, measure::bullet_weight, "250.0"),
       ChargeRefusal::mass_ratio_outside_table},
      {with(thirty_caliber, measure::bullet_weight, "040.0"),
       ChargeRefusal::mass_ratio_outside_table},
  };
  // Each case changes one field of a load that works. With a charge of about 52.9 grains, a 250
  // grain bullet gives a mass ratio near 0.21, below .25, and a 40 grain bullet about 1.32, above
  // 1.15. Equal case weights leave no powder space, and the barrel lengths push the expansion
  // ratio out at either end.
  for (const Case& c : cases) {
    ChargeResult r = compute(c.texts);
    EXPECT_EQ(r.refusal, c.refusal)
        << c.texts[measure::overall_length] << " " << c.texts[measure::water_filled_weight] << " "
        << c.texts[measure::barrel_length] << " " << c.texts[measure::bullet_weight];
    // A refused result must not name a powder, so the null pointer holds for refusals as well as
    // for an index without a listed powder.
    EXPECT_EQ(r.powder, nullptr);
  }
  // 2.988 + 1.327 - 4.315 comes out just below 0 in binary arithmetic.
  ChargeTexts flush_seated = with(thirty_caliber, measure::case_length, "2.988");
  flush_seated = with(flush_seated, measure::bullet_length, "1.327");
  ChargeResult r = compute(with(flush_seated, measure::overall_length, "4.315"));
  EXPECT_NE(r.refusal, ChargeRefusal::negative_seating_depth);
  // A tiny negative depth would print as "-0.000", so this also checks that the minus sign is
  // gone.
  EXPECT_EQ(format_text("%2.3f", r.seating_depth), "0.000");
}
}  // namespace
