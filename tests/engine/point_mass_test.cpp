// The point-mass trajectory against the eight reference loads of a standard solver,
// its physics in cases whose answers are known, and the custom drag tables.
#include "engine/point_mass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_loads.h"
#include "support/test_folder.h"

namespace {

// Just enough JSON for the reference file: objects, arrays, numbers and strings.
struct Json {
  // A parsed value fills the one member that matches its kind and the others keep their defaults,
  // so the number of a string is 0 and the text of a number is empty.
  double number = 0;
  std::string text;
  std::vector<Json> items;
  std::map<std::string, Json> members;
  bool has(const std::string& name) const { return members.count(name) != 0; }
  // at() works on a const object and throws for an absent name, so a missing key stops the test
  // instead of reading as 0.
  const Json& operator[](const std::string& name) const { return members.at(name); }
};

// Reads by recursive descent: value() calls itself for nested items, and all the calls move the
// one cursor at_, leaving it just past the value they read.
class JsonReader {
 public:
  explicit JsonReader(const std::string& text) : text_(text) {}
  Json value() {
    Json json;
    char c = next();
    if (c == '{') {
      // next() consumes a character to look for the closing brace, and --at_ gives it back when it
      // is something else. An empty object therefore ends at the first test.
      while (next() != '}') {
        --at_;
        if (peek() == ',') ++at_;
        // The name is a quoted string, so value() reads it too. It has to come before the colon
        // and the member's value, as the cursor only moves on through the text.
        std::string name = value().text;
        next();  // ':'
        json.members[name] = value();
      }
    } else if (c == '[') {
      // For [1,2] the first pass gives back the 1 and reads it; the second gives back the comma,
      // steps over it and reads 2; the third meets the bracket and ends.
      while (next() != ']') {
        --at_;
        if (peek() == ',') ++at_;
        json.items.push_back(value());
      }
    } else if (c == '"') {
      // The cursor already stands past the opening quote. The text is taken raw up to the next
      // quote, without decoding backslash escapes.
      std::size_t end = text_.find('"', at_);
      json.text = text_.substr(at_, end - at_);
      at_ = end + 1;
    } else {
      std::size_t used = 0;
      // next() has passed the first character of the number, hence at_ - 1 here and used - 1
      // below. For "12.5," the cursor is at 1 and used is 4, so it ends at 4, on the comma.
      json.number = std::stod(text_.substr(at_ - 1, 32), &used);
      at_ += used - 1;
    }
    return json;
  }

 private:
  // The terminating NUL is not a space, so the skipping stops at the end of the text. The cast
  // matters because isspace is undefined for negative char values.
  char next() {
    while (std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    return text_[at_++];
  }
  char peek() {
    while (std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    return text_[at_];
  }
  // A reference, not a copy: the caller's string has to outlive the reader.
  const std::string& text_;
  std::size_t at_ = 0;
};

// %g drops trailing zeros, so 2800 becomes "2800" and not "2800.000000", which keeps the texts
// short for the slot's narrow fields.
std::string number_text(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// A level load from the reference inputs: equal barrels (no velocity correction).
LoadSlot reference_load(const Json& in) {
  // The order is that of LoadTexts. The .5 merely fills the load's own coefficient; the
  // reference's bc goes into the model in reference_model.
  std::string texts[16] = {"24",
                           "24",
                           "0",
                           number_text(in["temperature"].number),
                           number_text(in["pressure"].number),
                           number_text(in["wind_speed"].number),
                           number_text(in["wind_angle"].number),
                           "0",
                           "100",
                           "reference",
                           number_text(in["velocity"].number),
                           number_text(in["diameter"].number),
                           ".5",
                           number_text(in["weight"].number),
                           number_text(in["sight_height"].number),
                           number_text(in["zero"].number)};
  LoadTexts pointers;
  // These pointers are good only while texts lives, so the load is prepared before this function
  // returns.
  for (std::size_t i = 0; i < 16; ++i) pointers[i] = texts[i].c_str();
  LoadSlot load{};
  prepare_load(load, pointers);
  return load;
}

// A drag text other than "g7" means G1. Twist and length are set together, and a reference without
// twist leaves the model's twist unset, which means no spin drift.
PointMassModel reference_model(const Json& in) {
  PointMassModel model = point_mass_model(
      in["drag"].text == "g7" ? DragFunction::g7 : DragFunction::g1, in["bc"].number);
  model.humidity = in["humidity"].number;
  if (in.has("twist")) {
    model.twist = in["twist"].number;
    model.length = in["length"].number;
  }
  return model;
}

// Inches over the range in inches is a small angle in radians, turned into minutes: 1 inch at 100
// yards is 1/3600 radian, or 0.955 minutes. A range of 0 would divide by zero.
double moa(double inches, double range) {
  return inches / (range * 36) * (180 / M_PI) * 60;
}

TEST(PointMass, AgreesWithTheReferenceSolverToAThousandYards) {
  std::string text =
      read_whole_file(std::string(KORDAX_SOURCE_DIR) + "/tests/engine/fixtures/point-mass.json");
  Json loads = JsonReader(text).value();
  // A short or empty list would let the loop below pass with little or nothing compared, so the
  // count is checked first.
  ASSERT_EQ(loads.items.size(), 8u);
  for (const Json& reference : loads.items) {
    const Json& in = reference["inputs"];
    LoadSlot load = reference_load(in);
    PointMassModel model = reference_model(in);
    std::vector<double> ranges;
    for (const Json& row : reference["rows"].items) ranges.push_back(row["range"].number);
    std::vector<TableRow> rows = point_mass_rows(load, model, ranges);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const Json& expected = reference["rows"].items[i];
      double range = expected["range"].number;
      SCOPED_TRACE(in["drag"].text + " bc " + number_text(in["bc"].number) + " at " +
                   number_text(range) + " yd");
      EXPECT_NEAR(rows[i].velocity, expected["velocity"].number,
                  0.003 * expected["velocity"].number);
      EXPECT_NEAR(rows[i].time, expected["time"].number, 0.003 * expected["time"].number);
      // At the muzzle an angle has no meaning, and moa would divide by zero. The path there is
      // exactly the sight height below the line of sight.
      if (range == 0) {
        EXPECT_DOUBLE_EQ(rows[i].path, -in["sight_height"].number);
        continue;
      }
      // A fixed angle lets the allowed error grow with the range: 0.1 minute is about 0.1 inch at
      // 100 yards and 1.05 inches at 1000.
      EXPECT_NEAR(moa(rows[i].path - expected["path"].number, range), 0, 0.1);
      EXPECT_NEAR(moa(rows[i].drift - expected["drift"].number, range), 0, 0.1);
    }
  }
}

// The sample .308 load, level and without wind, with a model given its drag.
LoadSlot still_air_load() {
  LoadTexts texts = sample_texts;
  texts[5] = "0";     // wind speed
  texts[15] = "100";  // zero range
  LoadSlot load{};
  prepare_load(load, texts);
  return load;
}

// A coefficient of 0 at both ends makes the drag 0 in between as well, so the 0.5 has no effect.
// Two points are needed, since a table of one row does not fly.
PointMassModel no_drag() {
  return point_mass_model(std::vector<DragPoint>{{0, 0}, {5, 0}}, 0.5);
}

constexpr double g = 32.17405;  // ft/s²
// Radians per second.
constexpr double earth_rotation = 7.292115e-5;

TEST(PointMass, WithoutDragFliesTheVacuumParabola) {
  LoadSlot load = still_air_load();
  // Velocity, sight height and zero repeat those of still_air_load and have to change with it.
  double v0 = 2800;
  double sight = 1.5 / 12;
  double zero = 100 * 3;  // feet
  // The bore slope u that puts y(x) = -sight + u x - g x² (1 + u²) / (2 v0²) at 0 at
  // the zero range, by fixed-point steps.
  double u = 0;
  // The slope stands on both sides, but only as u² on the right. It settles near 0.00103, where u²
  // is about a millionth, so the steps converge at once.
  for (int i = 0; i < 50; ++i) u = (sight + g * zero * zero * (1 + u * u) / (2 * v0 * v0)) / zero;
  double vx = v0 / std::sqrt(1 + u * u);
  std::vector<double> ranges = {0, 250, 500, 1000};
  std::vector<TableRow> rows = point_mass_rows(load, no_drag(), ranges);
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    double x = ranges[i] * 3;
    double t = x / vx;
    double vy = u * vx - g * t;
    SCOPED_TRACE(ranges[i]);
    EXPECT_NEAR(rows[i].time, t, 1e-9);
    EXPECT_NEAR(rows[i].velocity, std::hypot(vx, vy), 1e-6);
    // The drop is measured from the line of the bore, so it holds gravity alone; the path below
    // adds the bore's slope and the sight height. The 12 turns feet into inches.
    EXPECT_NEAR(rows[i].drop, -g * t * t / 2 * 12, 1e-6);
    EXPECT_NEAR(rows[i].path, (-sight + u * x - g * t * t / 2) * 12, 1e-6);
    EXPECT_NEAR(rows[i].drift, 0, 1e-9);
    // 150 / 7000 is the weight in pounds and / 32.174 makes it slugs. The v0 factors cancel,
    // leaving half the mass times the velocity squared, about 2611 foot-pounds at the muzzle.
    EXPECT_NEAR(
        rows[i].energy,
        v0 * v0 * 150 / 7000 / 32.174 / 2 * (rows[i].velocity / v0) * (rows[i].velocity / v0),
        1e-6);
  }
}

TEST(PointMass, HeadwindLowersThePathAndTailwindRaisesIt) {
  PointMassModel model = point_mass_model(DragFunction::g7, 0.25);
  // A fresh load for each wind, so nothing carries over. New texts count only after parsing and
  // deriving, in that order, because derive_load works from the parsed wind.
  auto path_with_wind = [&](const char* speed, const char* angle) {
    LoadSlot load = still_air_load();
    set_field_text(load.text.wind_speed, sizeof load.text.wind_speed, speed);
    set_field_text(load.text.wind_angle, sizeof load.text.wind_angle, angle);
    parse_slot_fields(load);
    derive_load(load);
    return point_mass_row(load, model, 800);
  };
  TableRow still = path_with_wind("0", "0");
  TableRow head = path_with_wind("20", "0");
  TableRow tail = path_with_wind("20", "180");
  EXPECT_LT(head.path, still.path - 1);
  EXPECT_GT(tail.path, still.path + 1);
  EXPECT_LT(head.velocity, tail.velocity);
  // Straight along the line of fire the wind carries the shot to neither side.
  EXPECT_NEAR(head.drift, 0, 1e-9);
  EXPECT_NEAR(tail.drift, 0, 1e-9);
}

TEST(PointMass, SpinDriftGoesWithTheTwist) {
  LoadSlot load = still_air_load();
  PointMassModel model = point_mass_model(DragFunction::g1, 0.45);
  model.length = 1.2;
  model.twist = 10;
  TableRow right = point_mass_row(load, model, 1000);
  model.twist = -10;
  TableRow left = point_mass_row(load, model, 1000);
  model.twist.reset();
  TableRow none = point_mass_row(load, model, 1000);
  // Drift is positive to the left.
  EXPECT_LT(right.drift, -1);
  EXPECT_NEAR(left.drift, -right.drift, 1e-9);
  EXPECT_NEAR(none.drift, 0, 1e-9);
  // Exact equality: the spin may move the shot sideways but must not touch the vertical path by
  // even a rounding.
  EXPECT_EQ(right.path, none.path);
}

TEST(PointMass, CoriolisDeflectsAsTheEarthTurns) {
  LoadSlot load = still_air_load();
  PointMassModel model = no_drag();
  model.latitude = 45;
  // Changes the azimuth of the shared model and leaves its latitude of 45 degrees, whose sine and
  // cosine are both root_half.
  auto at = [&](double azimuth) {
    model.azimuth = azimuth;
    return point_mass_row(load, model, 1000);
  };
  TableRow north = at(0);
  TableRow east = at(90);
  TableRow west = at(270);
  double x = 3000;
  // Without drag the flight takes about 1.07 s, which makes the expected deflection about 1.99
  // inches to the right.
  double t = north.time;
  double root_half = std::sqrt(0.5);
  // In the northern half the shot goes right by Ω sin(latitude) x t; fired east
  // it is lifted, and fired west pressed down, by Ω cos(latitude) x t each.
  EXPECT_NEAR(north.drift, -earth_rotation * root_half * x * t * 12, 0.01);
  // East and west differ by twice the lift, about 3.98 inches. The sights must be set without this
  // effect: a zero found with it would take some 0.4 inch off the difference.
  EXPECT_NEAR(east.path - west.path, 2 * earth_rotation * root_half * x * t * 12, 0.01);
}

TEST(PointMass, UpOrDownHillTheShotStrikesHigh) {
  PointMassModel model = point_mass_model(DragFunction::g1, 0.45);
  auto path_at_hill = [&](const char* angle) {
    LoadSlot load = still_air_load();
    set_field_text(load.text.elevation_angle, sizeof load.text.elevation_angle, angle);
    parse_slot_fields(load);
    derive_load(load);
    return point_mass_row(load, model, 500).path;
  };
  // The hill angle field holds two characters: up to 99 degrees up, 9 down.
  double level = path_at_hill("0");
  // Gravity across the line of fire shrinks with the cosine of the hill angle: 30 degrees takes 13
  // percent off the drop and 9 degrees about 1 percent, hence the smaller margin for the second.
  EXPECT_GT(path_at_hill("30"), level + 5);
  EXPECT_GT(path_at_hill("-9"), level + 0.5);
}

TEST(PointMass, ShowsNoNumbersWhereTheLoadCannotGo) {
  PointMassModel model = point_mass_model(DragFunction::g1, 0.05);
  LoadSlot load = still_air_load();
  set_field_text(load.text.muzzle_velocity, sizeof load.text.muzzle_velocity, "300");
  set_field_text(load.text.zero_range, sizeof load.text.zero_range, "999");
  parse_slot_fields(load);
  derive_load(load);
  std::vector<double> ranges = {100, 20000};
  std::vector<TableRow> rows = point_mass_rows(load, model, ranges);
  // The zero is out of reach: the path has no number, the rest of the row has.
  EXPECT_TRUE(std::isfinite(rows[0].velocity) && std::isfinite(rows[0].drop));
  EXPECT_TRUE(std::isnan(rows[0].path));
  // A range out of reach still gets its row, with the range kept and the other numbers NaN.
  EXPECT_EQ(rows[1].range, 20000);
  EXPECT_TRUE(std::isnan(rows[1].velocity) && std::isnan(rows[1].time));

  // A bullet standing still, and a drag table of one row, fly nowhere.
  TableRow one_row = point_mass_row(load, point_mass_model({{0.5, 0.3}}, 0.4), 0);
  EXPECT_TRUE(std::isnan(one_row.velocity));
  set_field_text(load.text.muzzle_velocity, sizeof load.text.muzzle_velocity, "0");
  // No parsing is needed here: the slot has no number for the muzzle velocity, which derive_load
  // takes from the text.
  derive_load(load);
  TableRow still = point_mass_row(load, model, 0);
  EXPECT_EQ(still.range, 0);
  EXPECT_TRUE(std::isnan(still.velocity) && std::isnan(still.path) && std::isnan(still.drift));
}

TEST(PointMass, GivesEachRangeItsRowWhateverTheOrder) {
  LoadSlot load = derived_load(sample_texts);
  PointMassModel model = point_mass_model(DragFunction::g1, 0.418);
  // Unsorted, with 100 twice, one range behind the muzzle and one that is no number. The last two
  // must keep their places without disturbing the 300 after them.
  std::vector<double> ranges = {500, 100, -5, NAN, 300, 100};
  std::vector<TableRow> rows = point_mass_rows(load, model, ranges);
  std::vector<double> in_order = {100, 300, 500};
  std::vector<TableRow> ordered = point_mass_rows(load, model, in_order);
  EXPECT_EQ(rows[0].path, ordered[2].path);
  EXPECT_EQ(rows[1].time, ordered[0].time);
  EXPECT_EQ(rows[4].drift, ordered[1].drift);
  EXPECT_EQ(rows[5].velocity, ordered[0].velocity);
  EXPECT_EQ(rows[2].range, -5);
  EXPECT_TRUE(std::isnan(rows[2].velocity) && std::isnan(rows[3].path));
}

TEST(DragTable, CurvePassesThroughThePointsWithoutOvershooting) {
  std::vector<DragPoint> points = standard_drag_points(StandardDrag::g7);
  DragCurve curve = standard_drag_curve(StandardDrag::g7);
  // Stops one short because each step looks at a point and its right-hand neighbour; the last
  // coefficient is checked after the loop.
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    EXPECT_NEAR(drag_coefficient(curve, points[i].mach), points[i].cd, 1e-12);
    double low = std::min(points[i].cd, points[i + 1].cd);
    double high = std::max(points[i].cd, points[i + 1].cd);
    // Between two points the curve has to stay within their coefficients. A plain cubic spline
    // could swing past them where the drag rises steeply near Mach 1.
    for (double f : {0.25, 0.5, 0.75}) {
      double between =
          drag_coefficient(curve, points[i].mach + f * (points[i + 1].mach - points[i].mach));
      EXPECT_GE(between, low - 1e-12);
      EXPECT_LE(between, high + 1e-12);
    }
  }
  // Past the last Mach number the curve holds the last coefficient instead of extrapolating.
  EXPECT_EQ(drag_coefficient(curve, 9), points.back().cd);
}

// As a spreadsheet saves it too: DOS line ends, and the UTF-8 byte order mark first.
TEST(DragTable, ReadsAUsersTable) {
  // The first text also has a blank line, a space after a comma and no final line end. The header
  // counts in either case of letters.
  for (const char* text : {"Mach,CD\r\n0.5, 0.25\r\n\r\n1.0,0.4\r\n2,0.3",
                           "\xEF\xBB\xBFmach,cd\r\n0.5,0.25\r\n1.0,0.4\r\n2,0.3\r\n"}) {
    SCOPED_TRACE(text);
    DragTableReading reading = read_drag_table(text);
    ASSERT_EQ(reading.points.size(), 3u);
    EXPECT_EQ(reading.points[1].mach, 1.0);
    EXPECT_EQ(reading.points[1].cd, 0.4);
    DragCurve curve = drag_curve(reading.points);
    // Below the first Mach number the first coefficient holds.
    EXPECT_EQ(drag_coefficient(curve, 0.1), 0.25);
    EXPECT_EQ(drag_coefficient(curve, 1.0), 0.4);
  }
}

TEST(DragTable, NamesTheLineOfATableThatIsNone) {
  struct Case {
    const char* text;
    int line;
    const char* problem;
  };
  const Case cases[] = {
      {"", 1, "fewer than two rows of mach,cd"},
      {"mach,cd\n0.5,0.3\n", 2, "fewer than two rows of mach,cd"},
      {"0.5,0.3\n0.5,0.2\n", 2, "Mach number does not increase"},
      {"0.5,0.3\n0.4,0.2\n", 2, "Mach number does not increase"},
      {"0.5,0.3\n0.6,-0.1\n", 2, "drag coefficient is negative"},
      {"0.5,0.3\n\n0.6,nan\n", 3, "drag coefficient \"nan\" is not a number"},
      {"0.5,0.3\n0.6,\n", 2, "no drag coefficient"},
      {"0.5,0.3\n0.6,0.2,0.1\n", 2, "more than two values"},
      {"-0.5,0.3\n0.6,0.2\n", 1, "Mach number is negative"},
      {"Mach,drag\n0.6,0.2\n", 1, "Mach number \"Mach\" is not a number"},
      {"a table of drag\n", 1, "not a row of mach,cd"},
      {"0.5,0.3\n0.6,0.3x\n", 2, "drag coefficient \"0.3x\" is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DragTableReading reading = read_drag_table(c.text);
    // A bad row discards the rows before it too, so a caller never gets part of a table.
    EXPECT_TRUE(reading.points.empty());
    EXPECT_EQ(reading.line, c.line);
    EXPECT_EQ(reading.problem, c.problem);
  }
}

}  // namespace
