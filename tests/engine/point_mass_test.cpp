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
  double number = 0;
  std::string text;
  std::vector<Json> items;
  std::map<std::string, Json> members;
  bool has(const std::string& name) const { return members.count(name) != 0; }
  const Json& operator[](const std::string& name) const { return members.at(name); }
};

class JsonReader {
 public:
  explicit JsonReader(const std::string& text) : text_(text) {}
  Json value() {
    Json json;
    char c = next();
    if (c == '{') {
      while (next() != '}') {
        --at_;
        if (peek() == ',') ++at_;
        std::string name = value().text;
        next();  // ':'
        json.members[name] = value();
      }
    } else if (c == '[') {
      while (next() != ']') {
        --at_;
        if (peek() == ',') ++at_;
        json.items.push_back(value());
      }
    } else if (c == '"') {
      std::size_t end = text_.find('"', at_);
      json.text = text_.substr(at_, end - at_);
      at_ = end + 1;
    } else {
      std::size_t used = 0;
      json.number = std::stod(text_.substr(at_ - 1, 32), &used);
      at_ += used - 1;
    }
    return json;
  }

 private:
  char next() {
    while (std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    return text_[at_++];
  }
  char peek() {
    while (std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    return text_[at_];
  }
  const std::string& text_;
  std::size_t at_ = 0;
};

std::string number_text(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// A level load from the reference inputs: equal barrels (no velocity correction).
LoadSlot reference_load(const Json& in) {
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
  for (std::size_t i = 0; i < 16; ++i) pointers[i] = texts[i].c_str();
  LoadSlot load{};
  prepare_load(load, pointers);
  return load;
}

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

double moa(double inches, double range) {
  return inches / (range * 36) * (180 / M_PI) * 60;
}

TEST(PointMass, AgreesWithTheReferenceSolverToAThousandYards) {
  std::string text =
      read_whole_file(std::string(KORDAX_SOURCE_DIR) + "/tests/engine/fixtures/point-mass.json");
  Json loads = JsonReader(text).value();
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
      if (range == 0) {
        EXPECT_DOUBLE_EQ(rows[i].path, -in["sight_height"].number);
        continue;
      }
      EXPECT_NEAR(moa(rows[i].path - expected["path"].number, range), 0, 0.1);
      EXPECT_NEAR(moa(rows[i].drift - expected["drift"].number, range), 0, 0.1);
    }
  }
}

}  // namespace
