// The load's heading lines and its inputs as JSON, for the tables and range cards
// written on standard output.
#include "reports/load_summary.h"

#include <cmath>
#include <string_view>

#include "engine/readings.h"
#include "reports/data_text.h"
#include "text/code_page_437.h"
#include "text/number_format.h"

namespace {
// One row of the input table: the JSON name, the quantity that picks the unit conversion, and how
// to fetch the number from a load. The lambdas capture nothing, which is what lets them be stored
// as plain function pointers.
struct LoadInput {
  const char* name;
  Quantity quantity;
  double (*value)(const LoadSlot&);
};

// The inputs as the model reads them: the parsed numbers, and the texts the model
// reads again itself (the muzzle velocity, the altitude and the hill angle).
const LoadInput load_inputs[] = {
    {"barrel_length", Quantity::barrel,
     [](const LoadSlot& l) { return static_cast<double>(l.barrel_length); }},
    {"standard_barrel", Quantity::barrel,
     [](const LoadSlot& l) { return static_cast<double>(l.standard_barrel); }},
    {"muzzle_velocity", Quantity::velocity,
     [](const LoadSlot& l) { return field_decimal(l.text.muzzle_velocity); }},
    {"bullet_weight", Quantity::weight, [](const LoadSlot& l) { return l.bullet_weight; }},
    {"bullet_diameter", Quantity::diameter, [](const LoadSlot& l) { return l.bullet_diameter; }},
    {"ballistic_coefficient", Quantity::ballistic_coefficient,
     [](const LoadSlot& l) { return l.ballistic_coefficient; }},
    {"sight_height", Quantity::height, [](const LoadSlot& l) { return l.sight_height; }},
    {"zero_range", Quantity::range, [](const LoadSlot& l) { return l.zero_range; }},
    {"altitude", Quantity::altitude,
     [](const LoadSlot& l) { return static_cast<double>(field_whole(l.text.altitude)); }},
    {"temperature", Quantity::temperature, [](const LoadSlot& l) { return l.temperature; }},
    {"pressure", Quantity::pressure, [](const LoadSlot& l) { return l.pressure; }},
    {"wind_speed", Quantity::wind_speed, [](const LoadSlot& l) { return l.wind_speed; }},
    {"wind_angle", Quantity::angle, [](const LoadSlot& l) { return l.wind_angle; }},
    {"elevation_angle", Quantity::angle,
     [](const LoadSlot& l) { return field_decimal(l.text.elevation_angle); }},
};

// A number read back as the same double where it was typed; converted numbers keep
// ten significant digits.
std::string json_value(ReportUnits units, Quantity quantity, double value) {
  // The test for a finite number comes after the conversion, so a value that stops being finite on
  // the way is caught too. JSON has no way to write NaN or infinity, hence null. The format drops
  // trailing zeros: 2800.0 is written 2800 and 0.450 is written 0.45.
  double shown = in_report_units(units, quantity, value);
  return std::isfinite(shown) ? format_text("%.10g", shown) : "null";
}
}  // namespace

std::string load_name(const LoadSlot& load) {
  std::string name = shown_text(load.text.cartridge);
  // When the text is all blanks or empty, find_last_not_of gives npos, and npos + 1 wraps to 0, so
  // the whole string is erased and the name is empty. Otherwise the erasing starts just after the
  // last character that is not a blank; leading blanks stay.
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

std::string value_with_unit(ReportUnits units, Quantity quantity, double value) {
  std::string text = number_or_dashes(units, quantity, value);
  const char* unit = unit_name(units, quantity);
  // A quantity without a unit returns here, so that no blank is left hanging after the number.
  if (*unit == '\0') return text;
  bool degrees = std::string_view(unit).starts_with("°");  // follows its number at once
  return text + (degrees ? "" : " ") + unit;
}

std::vector<std::string> load_heading(const LoadSlot& load, ReportUnits units) {
  auto with_unit = [units](Quantity q, double v) { return value_with_unit(units, q, v); };
  // The typed muzzle velocity is read from its text field, as in the JSON inputs, so both outputs
  // start from the same number. The corrected velocity beside it comes from the load's computed
  // field.
  double muzzle_velocity = field_decimal(load.text.muzzle_velocity);
  return {
      load_name(load),
      "Bullet " + with_unit(Quantity::weight, load.bullet_weight) + ", " +
          with_unit(Quantity::diameter, load.bullet_diameter) + ", BC " +
          number_or_dashes(units, Quantity::ballistic_coefficient, load.ballistic_coefficient) +
          ", corrected " +
          number_or_dashes(units, Quantity::ballistic_coefficient, load.corrected_bc),
      "Muzzle velocity " + with_unit(Quantity::velocity, muzzle_velocity) + ", corrected " +
          with_unit(Quantity::velocity, load.corrected_velocity),
      "Zero " + with_unit(Quantity::range, load.zero_range) + ", sight height " +
          with_unit(Quantity::height, load.sight_height),
      "Air " + with_unit(Quantity::temperature, load.temperature) + ", " +
          with_unit(Quantity::pressure, load.pressure) + ", altitude " +
          with_unit(Quantity::altitude, static_cast<double>(field_whole(load.text.altitude))),
      "Wind " + with_unit(Quantity::wind_speed, load.wind_speed) + " at " +
          with_unit(Quantity::angle, load.wind_angle) + ", hill angle " +
          with_unit(Quantity::angle, field_decimal(load.text.elevation_angle)),
  };
}

// The cartridge comes first, then the fourteen rows of load_inputs in table order, then the step
// distance: sixteen members. Reordering or renaming a table row changes the output that scripts
// read. Fields are taken as they stand in the load, so it must have been parsed beforehand.
std::string load_inputs_json(const LoadSlot& load, ReportUnits units) {
  JsonMembers members = {{"cartridge", json_string(load_name(load))}};
  for (const LoadInput& input : load_inputs) {
    members.emplace_back(input.name, json_value(units, input.quantity, input.value(load)));
  }
  members.emplace_back("step_distance", json_value(units, Quantity::step, load.step_distance));
  return json_object(members);
}

// The wind along the bore is converted as a velocity and not as a wind speed, because it is in the
// same unit as the corrected velocity: the parameters report subtracts one from the other
// directly. Both corrected values are read from the load, not computed here.
std::string corrected_values_json(const LoadSlot& load, ReportUnits units) {
  return json_object({
      {"velocity", json_value(units, Quantity::velocity, load.corrected_velocity)},
      {"ballistic_coefficient",
       json_value(units, Quantity::ballistic_coefficient, load.corrected_bc)},
      {"wind_along_bore", json_value(units, Quantity::velocity, load.wind_along_bore)},
  });
}
