// The load image, the numbers parsed from its texts and the corrections derived
// for barrel length, wind along the bore and atmosphere.
#include "engine/load_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/atmosphere.h"
#include "engine/engine_loads.h"
#include "engine/readings.h"

namespace {

// Each offset is the one before plus its bytes: 0 + 3 = 3, 3 + 3 = 6, 6 + 6 = 12. The last field
// ends at 90 + 4 = 94, the size of the image.
TEST(LoadImageLayout, FieldsLieEndToEndInImageOrder) {
  const LoadFieldSlot expected[16] = {{0, 3},  {3, 3},  {6, 6},  {12, 4},  {16, 6}, {22, 3},
                                      {25, 4}, {29, 3}, {32, 4}, {36, 30}, {66, 5}, {71, 5},
                                      {76, 5}, {81, 4}, {85, 5}, {90, 4}};
  for (int field = 0; field < 16; ++field) {
    SCOPED_TRACE(field);
    EXPECT_EQ(load_field_slots[field].offset, expected[field].offset);
    EXPECT_EQ(load_field_slots[field].bytes, expected[field].bytes);
  }
}

// The length is given so that zeros inside the image are kept and compared too.
std::string bytes_of(const LoadImage& image) {
  return std::string(reinterpret_cast<const char*>(&image), sizeof image);
}

// The input stops right after "26", so the zero that ends the standard barrel's text comes from
// the filling. Of the 94 bytes, 5 are given and 89 filled.
TEST(LoadImageFromBytes, ShortInputIsFilledWithZeros) {
  const unsigned char bytes[] = {'2', '4', 0, '2', '6'};
  LoadImage image = image_from_bytes(bytes, sizeof bytes);
  EXPECT_STREQ(image.barrel_length, "24");
  EXPECT_STREQ(image.standard_barrel, "26");
  EXPECT_EQ(bytes_of(image).substr(5), std::string(89, '\0'));
}

// The input is longer than the image and holds no zero at all: the excess is dropped and each
// field gives up its last byte to end its text, so 3 bytes hold "77".
TEST(LoadImageFromBytes, EveryTextEndsInsideItsSlot) {
  unsigned char bytes[120];
  std::memset(bytes, '7', sizeof bytes);
  LoadImage image = image_from_bytes(bytes, sizeof bytes);
  for (const LoadFieldSlot& slot : load_field_slots) {
    const char* field = reinterpret_cast<const char*>(&image) + slot.offset;
    EXPECT_EQ(std::string(field), std::string(slot.bytes - 1, '7')) << "at " << slot.offset;
  }
}

// The altitude's six bytes start at 6 and hold "50", a zero and leftovers. The leftovers must go,
// or two images with the same texts would differ in their bytes.
TEST(LoadImageFromBytes, BytesAfterATextBecomeZero) {
  unsigned char bytes[load_image_size];
  std::memset(bytes, 'x', sizeof bytes);
  const char altitude[] = {'5', '0', 0, 'j', 'u', 'n'};
  std::memcpy(bytes + 6, altitude, sizeof altitude);
  LoadImage image = image_from_bytes(bytes, sizeof bytes);
  EXPECT_EQ(std::string(image.altitude, sizeof image.altitude), std::string("50\0\0\0\0", 6));
  EXPECT_STREQ(image.barrel_length, "xx");
  EXPECT_STREQ(image.temperature, "xxx");
}

TEST(SetFieldText, CutsToTheFieldsCharacters) {
  LoadImage image = {};
  // Filled with x, the image shows which bytes set_field_text wrote: the rest of the field must
  // turn to zeros, and the neighbour's first byte must stay x.
  std::memset(&image, 'x', sizeof image);
  set_field_text(image.barrel_length, sizeof image.barrel_length, "1234");
  set_field_text(image.altitude, sizeof image.altitude, "5");
  EXPECT_EQ(std::string(image.barrel_length, 3), std::string("12\0", 3));
  EXPECT_EQ(std::string(image.altitude, 6), std::string("5\0\0\0\0\0", 6));
  EXPECT_EQ(image.standard_barrel[0], 'x');
}

class LoadFields : public EngineTest {};

TEST_F(LoadFields, WorkingLoadNumbersComeFromItsTexts) {
  put_texts(current_load, slow_texts);
  parse_slot_fields(current_load);
  EXPECT_EQ(current_load.barrel_length, 22);
  EXPECT_EQ(current_load.standard_barrel, 26);
  EXPECT_EQ(current_load.altitude_thousands, 5000);
  EXPECT_DOUBLE_EQ(current_load.temperature, 40);
  EXPECT_DOUBLE_EQ(current_load.pressure, 25.0);
  EXPECT_DOUBLE_EQ(current_load.wind_speed, 15);
  EXPECT_DOUBLE_EQ(current_load.wind_angle, 45);
  EXPECT_EQ(current_load.elevation_angle, 10);
  EXPECT_EQ(current_load.step_distance, 50);
  EXPECT_DOUBLE_EQ(current_load.ballistic_coefficient, 0.418);
  EXPECT_DOUBLE_EQ(current_load.bullet_weight, 150);
  EXPECT_DOUBLE_EQ(current_load.sight_height, 1.5);
  EXPECT_DOUBLE_EQ(current_load.zero_range, 150);
  EXPECT_DOUBLE_EQ(current_load.bullet_diameter, 0.308);
  EXPECT_DOUBLE_EQ(second_load.zero_range, 0) << "the second load is left alone";
}

// A whole-number field must take the text "7." as 7, while a decimal one keeps its fraction.
TEST_F(LoadFields, AngleTextsWithAFractionParseAsTheKindOfNumberTheyAre) {
  LoadTexts texts = sample_texts;
  texts[6] = "4.5";  // wind angle: decimal
  texts[7] = "7.";   // elevation angle: whole
  put_texts(current_load, texts);
  parse_slot_fields(current_load);
  EXPECT_DOUBLE_EQ(current_load.wind_angle, 4.5);
  EXPECT_EQ(current_load.elevation_angle, 7);
}

struct AltitudeCase {
  const char* altitude;
  int16_t thousands;
  double temperature, bc_factor, pressure;
};

// Between rows the values run in a straight line. The first 1000 feet take off 3.6 degrees and
// 0.86 inHg and add 0.032 to the factor, so -300 feet gives 59 + 0.3 * 3.6 = 60.08, 1 - 0.0096 =
// 0.9904 and 29.53 + 0.258 = 29.788.
const AltitudeCase altitude_cases[] = {
    {"0", 0, 59.0, 1, 29.53},
    {"500", 0, 57.2, 1.016, 29.10},      // halfway to the 1000-foot row
    {"-300", 0, 60.08, 0.9904, 29.788},  // the first interval carried below sea level
    {"-999", 0, 62.5964, 0.968032, 30.38914},
    {"12345", 12000, 14.958, 1.477215, 20.24575},
    {"14999", 14000, 5.5036, 1.605950, 18.58061},
    {"15000", 15000, 5.5, 1.606, 18.58},
    {"16000", 15000, 5.5, 1.606, 18.58},  // above the table the last row holds
    {"-1000", -1000, 59.0, 1, 29.53},     // below -999 feet the first row holds
    {"-1500", -1000, 59.0, 1, 29.53},
    {"-32000", -32000, 59.0, 1, 29.53},
};

TEST(StandardAtmosphere, AirIsTakenAlongTheRowsOfTheTable) {
  for (const AltitudeCase& c : altitude_cases) {
    SCOPED_TRACE(std::string("altitude ") + c.altitude);
    // The band is the altitude cut toward zero to whole thousands: -999 gives 0 and -1500 gives
    // -1000. It stops at 15000 above but has no such stop below, as -32000 shows.
    int16_t thousands = altitude_band(c.altitude);
    EXPECT_EQ(thousands, c.thousands);
    StandardAir air = standard_air(whole_reading(c.altitude), thousands);
    EXPECT_NEAR(air.temperature, c.temperature, 1e-9);
    EXPECT_NEAR(air.bc_factor, c.bc_factor, 1e-9);
    EXPECT_NEAR(air.pressure, c.pressure, 1e-9);
  }
}

TEST_F(LoadFields, CoefficientIsScaledByTheAtmosphere) {
  current_load.ballistic_coefficient = 0.5;
  set_field_text(current_load.text.altitude, 6, "500  ");
  // The band is set by hand because parse_slot_fields is not called here; it must agree with the
  // altitude's text.
  current_load.altitude_thousands = 0;
  // Standard air for 500 feet: only the altitude's factor applies.
  current_load.temperature = 57.2;
  current_load.pressure = 29.10;
  correct_bc(current_load);
  EXPECT_NEAR(current_load.corrected_bc, 0.5 * 1.016, 1e-12);
  // Warmer and thinner air both raise the coefficient.
  current_load.temperature = 57.2 + 51.66;
  // A tenth less pressure raises the coefficient by a tenth of itself, a factor of 1.1 and not 1 /
  // 0.9.
  current_load.pressure = 29.10 * 0.9;
  correct_bc(current_load);
  EXPECT_NEAR(current_load.corrected_bc, 0.5 * 1.1 * 1.1 * 1.016, 1e-12);
}

struct BarrelCase {
  const char* muzzle_velocity;
  int16_t barrel_length, standard_barrel;
  double loss;
};

// The loss is the inches missing from the standard barrel times a rate: nothing below 2000 ft/s,
// 15 ft/s an inch from there and 5 more for each further 500. At 3100 the rate is 25, and a barrel
// 2 inches longer than standard gives -50, a gain.
const BarrelCase barrel_cases[] = {
    {"1999", 22, 24, 0},   {"1999", 30, 18, 0},  {"2000", 22, 24, 30},
    {"2499", 22, 24, 30},  {"2500", 22, 24, 40}, {"2800", 24, 24, 0},
    {"3100", 26, 24, -50}, {"4000", 23, 24, 35}, {"100 ", 20, 24, 0},
};

TEST(BarrelVelocityLoss, RateGrowsInStepsOf500FeetPerSecond) {
  for (const BarrelCase& c : barrel_cases) {
    SCOPED_TRACE(std::string("muzzle velocity ") + c.muzzle_velocity);
    EXPECT_EQ(barrel_velocity_loss(c.muzzle_velocity, c.barrel_length, c.standard_barrel), c.loss);
  }
}

struct WindCase {
  const char* angle;
  double along_bore;
};

// The sample's 10 mph is 14.67 ft/s, taken times the cosine of the angle: all of it at 0, half at
// 60, none at 90. A wind from ahead is positive.
const WindCase wind_cases[] = {
    {"0", 14.67}, {"90", 0}, {"180", -14.67}, {"270", 0}, {"-90", 0}, {"60", 7.335},
};

TEST_F(LoadFields, WindAlongTheBoreSlowsTheLoad) {
  for (const WindCase& c : wind_cases) {
    SCOPED_TRACE(std::string("wind angle ") + c.angle);
    LoadTexts texts = sample_texts;
    texts[6] = c.angle;
    prepare_load(second_load, texts);
    EXPECT_NEAR(second_load.wind_along_bore, c.along_bore, 1e-5);
    // Both barrels of the sample are 24 inches, so the wind alone changes the velocity.
    EXPECT_NEAR(second_load.corrected_velocity, 2800 - c.along_bore, 1e-5);
  }
}

// The barrel is 4 inches short at 15 ft/s an inch: 2400 - 60 = 2340. The wind takes 15 * 1.467 *
// cos 45 = 15.56 more, leaving 2324.44.
TEST_F(LoadFields, DerivingCorrectsForBarrelWindAndAtmosphere) {
  prepare_load(second_load, slow_texts);
  EXPECT_NEAR(second_load.wind_along_bore, 15.559884928472728, 1e-9);
  EXPECT_NEAR(second_load.corrected_velocity, 2324.4401150715271, 1e-9);
  EXPECT_NEAR(second_load.corrected_bc, 0.49675018167004631, 1e-12);
  EXPECT_EQ(current_load.corrected_velocity, 0) << "the working load is left alone";
}

struct FlyingCase {
  double corrected_velocity, corrected_bc;
  bool flies;
  double zero_range = 200;
  double zero_drop = -9.9;
  // A row that leaves this out expects sighting in to go as flying does. The default reads flies,
  // so it must stay declared after it.
  bool sighted_in = flies;
};

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

// Velocity and coefficient must each be above zero and finite, however small. Sighting in also
// needs a finite zero range other than 0 and a finite drop; the last row has both and still fails,
// because the load cannot fly.
const FlyingCase flying_cases[] = {
    {2800, 0.418, true},
    {1, 0.001, true},
    {0, 0.418, false},
    {2800, 0, false},
    {-10, 0.418, false},
    {2800, -0.2, false},
    {infinity, 0.418, false},
    {2800, infinity, false},
    {not_a_number, 0.418, false},
    {2800, not_a_number, false},
    // The zero range only matters for sighting in: a negative one sights in too.
    {2800, 0.418, true, -5, 0.01},
    {2800, 0.418, true, 0, 0, false},
    {2800, 0.418, true, infinity, -9.9, false},
    {2800, 0.418, true, 1e6, -infinity, false},
    {2800, 0.418, true, 200, not_a_number, false},
    {-10, 0.418, false, -5, 0.01},
};

// The derived numbers are set directly, without derive_load, so that infinities and NaN reach the
// two checks whatever the texts could produce.
TEST_F(LoadFields, FlyingNeedsSpeedAndCoefficientSightingInAlsoAZero) {
  for (const FlyingCase& c : flying_cases) {
    SCOPED_TRACE(::testing::Message() << c.corrected_velocity << " ft/s, " << c.corrected_bc
                                      << ", zero " << c.zero_range << " drop " << c.zero_drop);
    current_load.corrected_velocity = c.corrected_velocity;
    current_load.corrected_bc = c.corrected_bc;
    current_load.zero_range = c.zero_range;
    current_load.zero_drop = c.zero_drop;
    EXPECT_EQ(load_can_fly(current_load), c.flies);
    EXPECT_EQ(load_can_be_sighted_in(current_load), c.sighted_in);
  }
}

// Empty texts must pass through parsing and deriving like any others; the load is turned down only
// by load_can_fly.
TEST_F(LoadFields, BlankLoadCannotFly) {
  put_texts(current_load,
            LoadTexts{"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""});
  parse_slot_fields(current_load);
  derive_load(current_load);
  EXPECT_FALSE(load_can_fly(current_load));
}

}  // namespace
