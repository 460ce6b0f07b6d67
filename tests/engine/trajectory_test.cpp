// The trajectory model and the row recipe of the ballistic tables. The reference
// tables were worked out independently of this program from the model's formulas.
#include "engine/trajectory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine_loads.h"

namespace {

// range, velocity, energy, time, drop, path, drift
const std::vector<TableRow> sample_table = {
    {0, 2799.99999961, 2610.80375385, 0, 0, -1.5, 0},
    {50, 2687.47655751, 2405.17973047, 0.0546852679236, -0.569233614769, 0.784315899958,
     0.19603572466},
    {100, 2579.47508864, 2215.75042833, 0.11166018357, -2.34136946396, 1.8657295655,
     0.795049448448},
    {150, 2475.8138687, 2041.24036904, 0.171020613464, -5.41919469558, 1.6414538486, 1.81391368005},
    {200, 2376.31847637, 1880.4745295, 0.232866438023, -9.91419806169, -2.78363287975e-09,
     3.27020737253},
    {250, 2280.82149976, 1732.37043013, 0.29730171961, -15.9472661466, -3.17951857298,
     5.18224550189},
    {300, 2189.16225476, 1595.93084623, 0.364434877633, -23.6494355621, -8.02813847377,
     7.56910988397},
    {350, 2101.18651467, 1470.23709343, 0.434378870971, -33.1627056307, -14.6878590276,
     10.4506812817},
    {400, 2016.74625069, 1354.44284194, 0.507251388045, -44.6409164469, -23.3125203291,
     13.8476728567},
    {450, 1935.69938284, 1247.76841795, 0.583175044832, -58.2506976054, -34.0687519729,
     17.7816650214},
    {500, 1857.90954089, 1149.49555391, 0.662277591189, -74.1724933177, -47.1369981704,
     22.2751417504},
};
// Not quite the table's drop at 200 yards: the wind at 90 degrees leaves a trace along the bore
// (2799.99999961 ft/s at range 0), which the zero adds back. Hence the path of -2.78e-09 there
// instead of 0.
const double sample_zero_drop = -9.9141980589110865;

// The 2324.44 ft/s at range 0 is 2400 less 60 for a barrel four inches short and about 15.56 for
// the headwind share of 15 mph at 45 degrees.
const std::vector<TableRow> slow_table = {
    {0, 2324.44011507, 1799.26399596, 0, 0, -1.5, 0},
    {50, 2238.06820057, 1668.03361757, 0.0657690192581, -0.824224792607, 0.757823367361,
     0.230983838403},
    {100, 2154.90570737, 1546.37460405, 0.134076207865, -3.38280404739, 1.30764108684,
     0.935783454728},
    {150, 2074.83337929, 1433.58886228, 0.205019519292, -7.81212732176, 0.015135670626,
     2.1326844293},
    {200, 1997.73639147, 1329.02921496, 0.278700687244, -14.2592172676, -3.26448192252,
     3.84067802272},
    {250, 1923.50418575, 1232.09568705, 0.355225371555, -22.8825126504, -8.68724341072,
     6.07948840961},
    {300, 1852.03031211, 1142.23206304, 0.434703309697, -33.8527092987, -16.4212513619,
     8.86960096331},
    {350, 1783.21227601, 1058.92269533, 0.517248474154, -47.3536632879, -26.647568657,
     12.2322916323},
    {400, 1716.9513914, 981.689545384, 0.602979235853, -63.5833609913, -39.5611738031, 16.18965745},
    {450, 1653.15263926, 910.089440679, 0.692018533912, -82.7549609727, -55.3719869974,
     20.7646482225},
    {500, 1591.72453126, 843.711531746, 0.784494051939, -105.097913073, -74.3059722129,
     25.9810994387},
};
// The table's drop at the 150-yard zero is -7.812, larger because the rows keep the headwind that
// the zero takes out. With the hill's cosine of 0.985 that leaves a path of 0.015 there.
const double slow_zero_drop = -7.7085788960376167;

// The load needs its zero drop stored beforehand, since the path is worked from it. Below 1 the
// tolerance is a flat 1e-6, without which paths close to 0 could hardly ever match.
void expect_table(const LoadSlot& load, const std::vector<TableRow>& table) {
  for (const TableRow& expected : table) {
    SCOPED_TRACE(::testing::Message() << "range " << expected.range);
    TableRow row = table_row(load, expected.range);
    EXPECT_EQ(row.range, expected.range);
    EXPECT_NEAR(row.velocity, expected.velocity, close_to(expected.velocity));
    EXPECT_NEAR(row.energy, expected.energy, close_to(expected.energy));
    EXPECT_NEAR(row.time, expected.time, close_to(expected.time));
    EXPECT_NEAR(row.drop, expected.drop, close_to(expected.drop));
    EXPECT_NEAR(row.path, expected.path, close_to(expected.path));
    EXPECT_NEAR(row.drift, expected.drift, close_to(expected.drift));
  }
}

class Trajectory : public EngineTest {};

TEST_F(Trajectory, SampleLoadTable) {
  prepare_load(current_load, sample_texts);
  // Comes after prepare_load, because the zero drop depends on the derived velocity and
  // coefficient, and before any row is asked for.
  store_zero_drop(current_load);
  EXPECT_NEAR(current_load.zero_drop, sample_zero_drop, close_to(sample_zero_drop));
  expect_table(current_load, sample_table);
}

// The corrected velocity of 2324 ft/s lies below the boundary of 2600.
TEST_F(Trajectory, SlowLoadTableUsesTheLargerCoefficient) {
  prepare_load(current_load, slow_texts);
  store_zero_drop(current_load);
  EXPECT_NEAR(current_load.zero_drop, slow_zero_drop, close_to(slow_zero_drop));
  expect_table(current_load, slow_table);
}

TEST_F(Trajectory, EachLoadIsComputedFromItselfWhateverSlotSelectSays) {
  prepare_load(current_load, sample_texts);
  prepare_load(second_load, slow_texts);
  for (int16_t select : {int16_t{0}, int16_t{1}, int16_t{2}}) {
    SCOPED_TRACE(select);
    slot_select = select;
    // Both zero drops are stored before either table is checked, so a value shared between the
    // slots would show up as a wrong row.
    store_zero_drop(second_load);
    store_zero_drop(current_load);
    expect_table(second_load, slow_table);
    expect_table(current_load, sample_table);
    EXPECT_NE(retardation_coefficient(current_load), retardation_coefficient(second_load));
    // The arguments are the same for both loads, so the difference can come only from the hill
    // angle in each slot's own text.
    EXPECT_NE(path_at(current_load, -10, 1.5, 300, 200, -3),
              path_at(second_load, -10, 1.5, 300, 200, -3));
  }
}

TEST_F(Trajectory, SelectedSlotIsTheSecondLoadOnlyForOne) {
  for (int16_t select : {int16_t{0}, int16_t{1}, int16_t{2}, int16_t{-1}}) {
    slot_select = select;
    // Compares addresses, so a copy of the right slot would not do. Values such as 2 and -1 fall
    // back to the first slot.
    EXPECT_EQ(&loads.selected(), select == 1 ? &second_load : &current_load) << select;
  }
}

TEST_F(Trajectory, CoefficientBoundaryIsInclusiveAt2600) {
  current_load.corrected_bc = 0.5;
  current_load.corrected_velocity = 2600;
  // Multiplied by the coefficient of 0.5 the two results are 0.0001254 and 0.0001143: 2600 itself
  // still takes the larger, and half a foot per second more takes the smaller.
  EXPECT_NEAR(retardation_coefficient(current_load), 0.00025080000002460003, 1e-15);
  current_load.corrected_velocity = 2600.5;
  EXPECT_NEAR(retardation_coefficient(current_load), 0.0002286, 1e-15);
}

TEST_F(Trajectory, ZeroDropAddsTheWindBackButKeepsTheSlotsCoefficient) {
  // 2590 + 20 = 2610 ft/s at launch, yet the coefficient is the one of 2590 ft/s.
  current_load.corrected_bc = 0.4;
  current_load.corrected_velocity = 2590;
  current_load.wind_along_bore = 20;
  // The retardation is 0.0001254 / 0.4 = 0.0003135, so over 900 feet the velocity falls by a
  // factor of 1.326. From 2610 ft/s that takes 0.398 s, which gives the drop of 27.94 inches.
  EXPECT_NEAR(drop_at(current_load, 2590, 300), -27.939342757463777, 1e-9);
}

TEST_F(Trajectory, HillAngleScalesOnlyTheDropOfThePath) {
  // drop -10 at 300 yards, sight 1.5, zero 200 with a zero drop of -3
  set_field_text(current_load.text.elevation_angle, 3, "60");
  // The sight line adds (1.5 + 3) * 300 / 200 = 6.75. The cosine is not exactly 0.5 because the
  // model converts degrees with a rounded constant.
  EXPECT_NEAR(path_at(current_load, -10, 1.5, 300, 200, -3), -10 * 0.49999874143401096 - 1.5 + 6.75,
              1e-12);
  set_field_text(current_load.text.elevation_angle, 3, "0 ");
  // The hill angle is read from the text itself, so the new angle counts without parsing or
  // deriving. Level, the sum is -10 - 1.5 + 6.75.
  EXPECT_NEAR(path_at(current_load, -10, 1.5, 300, 200, -3), -4.75, 1e-12);
}

TEST_F(Trajectory, PathIsZeroAtTheZeroRangeInLevelStillAir) {
  LoadTexts texts = sample_texts;
  texts[5] = "0 ";  // no wind
  prepare_load(current_load, texts);
  store_zero_drop(current_load);
  // Without wind the zero and the row start at the same velocity, so the drop at 200 yards cancels
  // the zero drop, and the sight height cancels itself.
  EXPECT_NEAR(table_row(current_load, 200).path, 0, 1e-12);
}

// The share is the sine of the angle, with its sign: 270 and -90 degrees are the same wind and
// drift the same way.
struct DriftCase {
  double wind_angle;
  double crosswind_share;
};

const DriftCase drift_cases[] = {{0, 0}, {90, 1}, {180, 0}, {270, -1}, {-90, -1}, {30, 0.5}};

TEST(WindDrift, FollowsTheSineOfTheWindAngle) {
  // 10 mph; 0.4 s against 900 feet at 2800 ft/s in vacuum: 13.83 inches full drift
  for (const DriftCase& c : drift_cases) {
    SCOPED_TRACE(c.wind_angle);
    // 10 mph is 176 inches per second, and 0.4 s is 0.0786 s longer than the 900 / 2800 s of a
    // flight in vacuum. Their product is the 13.83 inches.
    EXPECT_NEAR(drift_in_crosswind(crosswind_speed(10, c.wind_angle), 2800, 300, 0.4),
                c.crosswind_share * 13.828571428571429, 1e-5);
  }
}

TEST_F(Trajectory, LoadsThatCannotFlyStillComplete) {
  // Pairs of corrected velocity and coefficient. They are written over the derived values, so the
  // case does not depend on what texts could produce.
  const double uncomputable[][2] = {{2800, 0}, {0, 0.418}, {0, 0}, {-100, 0.418}};
  for (const auto& load : uncomputable) {
    SCOPED_TRACE(::testing::Message() << load[0] << " ft/s, " << load[1]);
    prepare_load(current_load, sample_texts);
    current_load.corrected_velocity = load[0];
    current_load.corrected_bc = load[1];
    EXPECT_FALSE(load_can_fly(current_load));
    store_zero_drop(current_load);
    // Only the range is checked: the other numbers have no meaning for these loads, but the calls
    // still have to return.
    for (int step = 0; step <= 10; ++step) {
      EXPECT_EQ(table_row(current_load, step * 50.0).range, step * 50.0);
    }
  }
}

TEST(TableRanges, ElevenStepsAndSoundEndsForOddSteps) {
  // Ten steps and both ends: 0, 50 and so on up to 500. A step of 0 still gives eleven rows, and a
  // negative one gives none.
  EXPECT_EQ(table_ranges(50).size(), 11u);
  EXPECT_EQ(table_ranges(50).back(), 500);
  EXPECT_EQ(table_ranges(0).size(), 11u);
  EXPECT_TRUE(table_ranges(-5).empty());
}

// What the tables show: no numbers but the range for a load that cannot fly, no
// path for one that cannot be sighted in, the row recipe's values otherwise.
TEST_F(Trajectory, ShownRowsGiveOnlyWhatTheLoadCanGive) {
  // A corrected velocity of 0 in a case means that the derived one stays.
  struct Case {
    const char* what;
    double corrected_velocity, zero_range;
    bool flies, sighted_in;
  } cases[] = {
      {"sample", 0, 200, true, true},          {"negative zero", 0, -5, true, true},
      {"zero range 0", 0, 0, true, false},     {"zero beyond the model", 0, 1e6, true, false},
      {"no velocity", -45, 200, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare_load(current_load, sample_texts);
    if (c.corrected_velocity != 0) current_load.corrected_velocity = c.corrected_velocity;
    // Set before store_zero_drop, which works from it. At 1e6 yards the exponent is about 820,
    // beyond what a double can hold, so no zero drop can be found.
    current_load.zero_range = c.zero_range;
    store_zero_drop(current_load);
    for (double x : {0.0, 100.0, 500.0}) {
      TableRow shown = shown_row(current_load, x);
      EXPECT_EQ(shown.range, x);
      EXPECT_EQ(std::isfinite(shown.velocity), c.flies);
      EXPECT_EQ(std::isfinite(shown.drift), c.flies);
      EXPECT_EQ(std::isfinite(shown.path), c.sighted_in);
      // A NaN path equals nothing, itself included, so the values are compared only where there is
      // a path.
      if (c.sighted_in) {
        EXPECT_EQ(shown.path, table_row(current_load, x).path);
      }
    }
  }
}

TEST_F(Trajectory, LaunchVelocityOfZeroForTheZeroGivesNoPath) {
  // 7020 ft/s loses 65 ft/s per inch over 108 inches of barrel: 0 left, then the
  // wind from behind adds what the zero takes back off.
  prepare_load(current_load, sample_texts);
  set_field_text(current_load.text.muzzle_velocity, 5, "7020");
  set_field_text(current_load.text.barrel_length, 3, "-9");
  set_field_text(current_load.text.standard_barrel, 3, "99");
  set_field_text(current_load.text.wind_speed, 3, "99");
  set_field_text(current_load.text.wind_angle, 4, "180");
  parse_slot_fields(current_load);
  derive_load(current_load);
  store_zero_drop(current_load);
  // Exactly 0, not merely close: the barrel has used up the whole 7020 ft/s, so the corrected
  // velocity is the tailwind's share alone, about 145 ft/s, and the zero removes that same number.
  EXPECT_EQ(current_load.corrected_velocity + current_load.wind_along_bore, 0);
  EXPECT_TRUE(load_can_fly(current_load));
  EXPECT_FALSE(load_can_be_sighted_in(current_load));
  // Flying and sighting in are judged apart: the rows start at the tailwind's 145 ft/s and have a
  // velocity, while the zero starts from 0 and leaves the path without a number.
  EXPECT_TRUE(std::isnan(shown_row(current_load, 100).path));
  EXPECT_TRUE(std::isfinite(shown_row(current_load, 100).velocity));
}

}  // namespace
