// Unit conversions and decimals for the tables and range cards written on standard
// output, kept as one table of quantities.
#include "reports/report_units.h"

#include <cmath>

#include "text/number_format.h"

namespace {
// Converts values from the program's units to the report's and writes them with the decimals set
// for their quantity. One table row per quantity holds both unit names, both decimal counts and
// the metric conversion, and the functions look it up by the enum's value. number_text converts
// before it formats, and number_or_dashes builds on its result.
struct QuantityUnits {
  const char* imperial_name;
  int imperial_decimals;
  const char* metric_name;
  int metric_decimals;
  double metric_offset;  // added before the scale: only temperatures have one
  double metric_scale;
};

// Indexed by Quantity. The imperial decimals are those of the main screen's table.
constexpr QuantityUnits quantity_units[] = {
    {"yd", 0, "m", 0, 0, 0.9144},
    {"ft/s", 0, "m/s", 0, 0, 0.3048},
    {"ft-lb", 0, "J", 0, 0, 1.3558179483314004},
    {"s", 3, "s", 3, 0, 1},
    {"in", 2, "cm", 1, 0, 2.54},
    {"gr", 0, "g", 2, 0, 0.06479891},
    {"in", 3, "mm", 2, 0, 25.4},
    {"in", 0, "cm", 1, 0, 2.54},
    {"ft", 0, "m", 0, 0, 0.3048},
    {"°F", 0, "°C", 1, -32, 5.0 / 9.0},
    {"inHg", 2, "hPa", 1, 0, 33.86388666666667},
    {"mph", 0, "m/s", 1, 0, 0.44704},
    {"°", 0, "°", 0, 0, 1},
    {"lb/in²", 3, "lb/in²", 3, 0, 1},
    {"yd", 0, "m", 0, 0, 1},
    {"MOA", 2, "MOA", 2, 0, 1},
    {"MIL", 2, "MIL", 2, 0, 1},
};

// The index is not checked, so a new Quantity needs its row at the same position in the table.
const QuantityUnits& units_of(Quantity quantity) {
  return quantity_units[static_cast<int>(quantity)];
}
}  // namespace

// The offset comes first: 59 °F gives (59 - 32) * 5 / 9 = 15 °C.
double in_report_units(ReportUnits units, Quantity quantity, double value) {
  if (!units.metric) return value;
  const QuantityUnits& q = units_of(quantity);
  return (value + q.metric_offset) * q.metric_scale;
}

double in_program_units(ReportUnits units, Quantity quantity, double shown) {
  if (!units.metric) return shown;
  const QuantityUnits& q = units_of(quantity);
  return shown / q.metric_scale - q.metric_offset;
}

// This is the inverse of the range conversion, so 100 metres give 109.36 yards.
double range_in_yards(ReportUnits units, double shown_range) {
  return units.metric ? shown_range / units_of(Quantity::range).metric_scale : shown_range;
}

const char* unit_name(ReportUnits units, Quantity quantity) {
  return units.metric ? units_of(quantity).metric_name : units_of(quantity).imperial_name;
}

int decimals_of(ReportUnits units, Quantity quantity) {
  return units.metric ? units_of(quantity).metric_decimals : units_of(quantity).imperial_decimals;
}

std::string number_text(ReportUnits units, Quantity quantity, double value) {
  double shown = in_report_units(units, quantity, value);
  if (!std::isfinite(shown)) return "";
  std::string format = "%." + std::to_string(decimals_of(units, quantity)) + "f";
  std::string text = format_text(format.c_str(), shown);
  // A value that rounds to zero, such as the drift of a wind from straight ahead,
  // is written as zero whichever side of it the arithmetic left it.
  if (text[0] == '-' && text.find_first_of("123456789") == std::string::npos) text.erase(0, 1);
  return text;
}

// A finite number has at least one digit, so empty text can only mean that there was no number.
std::string number_or_dashes(ReportUnits units, Quantity quantity, double value) {
  std::string text = number_text(units, quantity, value);
  return text.empty() ? "--" : text;
}
