// The load's heading lines and its inputs as JSON, for the tables and range cards
// written on standard output.
#include "reports/load_summary.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "engine/readings.h"
#include "reports/data_text.h"
#include "text/code_page_437.h"
#include "text/fitted_text.h"
#include "text/number_format.h"

namespace {
// Describes a load and its model twice, as heading lines for people and as JSON members for
// scripts. The JSON side is driven by tables: each row pairs a name with a quantity and a function
// that reads the value, and the same rows yield both the values and their units, so the two
// objects have matching names. load_heading and load_json_members are the entry points, and both
// treat a ReportModel without a point mass as the classic model.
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
    {"step_distance", Quantity::step,
     [](const LoadSlot& l) { return static_cast<double>(l.step_distance); }},
};

// The wind along the bore is listed as a velocity, so it is reported in the muzzle velocity's unit
// and not in that of wind_speed. Names shared with load_inputs do not clash, because the two
// tables are written as separate objects.
const LoadInput corrected_values[] = {
    {"velocity", Quantity::velocity, [](const LoadSlot& l) { return l.corrected_velocity; }},
    {"ballistic_coefficient", Quantity::ballistic_coefficient,
     [](const LoadSlot& l) { return l.corrected_bc; }},
    {"wind_along_bore", Quantity::velocity, [](const LoadSlot& l) { return l.wind_along_bore; }},
};

// A number in the report's unit to three decimals more than the rows show, without
// trailing zeros: a typed value reads back as typed, and the dust of arithmetic (the
// cosine of a wind from 90 degrees) as 0.
std::string json_value(ReportUnits units, Quantity quantity, double value) {
  double shown = in_report_units(units, quantity, value);
  // JSON has no way to write NaN or infinity, so such a value becomes null.
  if (!std::isfinite(shown)) return "null";
  // With a quantity shown to 0 decimals the format is "%.3f": 2800 gives "2800.000", which is cut
  // to "2800." and then to "2800".
  std::string format = "%." + std::to_string(decimals_of(units, quantity) + 3) + "f";
  std::string text = format_text(format.c_str(), shown);
  // Zeros are stripped only behind a decimal point; without this test a whole number such as 2800
  // would shrink to "28".
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  // A tiny negative number prints as "-0.000", which the stripping leaves as "-0".
  return text == "-0" ? "0" : text;
}

// Members passed in come first in the object, ahead of the table's rows; load_json_members puts
// the cartridge there. The array is taken by reference so that its length is known to the loop.
template <std::size_t N>
std::string values_json(const LoadInput (&values)[N], const LoadSlot& load, ReportUnits units,
                        JsonMembers members = {}) {
  for (const LoadInput& v : values) {
    members.emplace_back(v.name, json_value(units, v.quantity, v.value(load)));
  }
  return json_object(members);
}

// Only the point-mass model's lines are cut to this width; load_heading adds the load's own lines
// as they are.
constexpr std::size_t heading_columns = 60;

// Everything but "g1" comes out as "G7", so a drag table's file name must not reach this function.
// drag_name tests for the two known names first.
std::string upper_case_drag(const std::string& drag) {
  return drag == "g1" ? "G1" : "G7";
}

// The line, cut with "..." to the heading's width.
std::string fitted_line(const std::string& line) {
  // Measured in shown cells, not bytes, so a degree sign counts as one. A plain line of 70
  // characters keeps 57 and gains three dots, which makes 60.
  if (widest_line_cells(line) <= heading_columns) return line;
  std::string cut = line;
  while (!cut.empty() && widest_line_cells(cut) > heading_columns - 3) cut.pop_back();
  return cut + "...";
}

// The point-mass model's inputs beyond its drag, in the units they are given in.
struct ModelInput {
  const char* name;
  const char* unit;
  // Empty when the input was left out, which the JSON shows as null.
  std::optional<double> (*value)(const PointMassModel&);
};

// The order here is the order of the members in both model_json and model_units_json, and
// model_value finds its rows by these names. A row renamed here must be renamed in model_heading
// too.
const ModelInput model_inputs[] = {
    {"bc", "lb/in²", [](const PointMassModel& m) { return std::optional(m.bc); }},
    {"humidity", "%", [](const PointMassModel& m) { return std::optional(m.humidity); }},
    {"twist", "in/turn", [](const PointMassModel& m) { return m.twist; }},
    {"length", "in", [](const PointMassModel& m) { return m.length; }},
    {"latitude", "°", [](const PointMassModel& m) { return m.latitude; }},
    // Fired north unless told: Coriolis takes the azimuth only with a latitude.
    {"azimuth", "°",
     [](const PointMassModel& m) {
       // With a latitude the azimuth always has a value, 0 if none was entered, and model_heading
       // counts on that. Without one it stays as entered, possibly empty.
       return m.latitude ? std::optional(m.azimuth.value_or(0)) : m.azimuth;
     }},
};

// Ten significant digits for scripts, against the six that "%g" gives the heading lines in
// model_value.
std::string model_number(std::optional<double> value) {
  return value ? format_text("%.10g", *value) : "null";
}

// The named input must have a value, as the optional is read without a test. model_heading
// therefore asks for the length or latitude only after checking them, and for the azimuth only
// beside a latitude. An unknown name gives empty text.
std::string model_value(const PointMassModel& m, const char* name) {
  for (const ModelInput& input : model_inputs) {
    if (std::string_view(input.name) == name) return format_text("%g", *input.value(m));
  }
  return {};
}

// "G7", or the drag table's file.
std::string drag_name(const ReportModel& model) {
  return model.drag == "g1" || model.drag == "g7" ? upper_case_drag(model.drag) : model.drag;
}

// Each line within the heading's width, however long a number or a file name.
std::vector<std::string> model_heading(const ReportModel& model) {
  // The caller must have checked that there is a point-mass model, as load_heading does.
  const PointMassModel& m = *model.point_mass;
  bool table = m.function == DragFunction::table;
  std::vector<std::string> lines = {
      "Model point mass, " + (table ? std::string("own drag table") : drag_name(model) + " drag") +
      ", BC " + model_value(m, "bc") + ", humidity " + model_value(m, "humidity") + "%"};
  if (table) lines.push_back("Drag table " + shown_name(model.drag));
  if (model.load_coefficient) {
    lines.push_back("BC " + model_value(m, "bc") +
                    " is the load's own: none entered for this bullet");
  }
  // Both twist and length are needed for this line; with only one of them the heading says nothing
  // of spin drift. The sign of the twist gives the hand and is dropped from the number: -10 reads
  // as "twist 10 in, left-hand".
  if (m.twist && m.length) {
    lines.push_back("Spin drift: twist " + format_text("%g", std::fabs(*m.twist)) + " in, " +
                    (*m.twist > 0 ? "right" : "left") + "-hand; length " +
                    model_value(m, "length") + " in");
  }
  if (m.latitude) {
    lines.push_back("Coriolis: latitude " + model_value(m, "latitude") + "°, azimuth " +
                    model_value(m, "azimuth") + "° from north");
  }
  // Done last, so that each line is measured whole, with its numbers and file name in place.
  for (std::string& line : lines) line = fitted_line(line);
  return lines;
}

std::string model_json(const ReportModel& model) {
  // The classic model has only a name here. model_units_json gives an empty object for it, so the
  // "model_units" member is present for either model.
  if (!model.point_mass) return json_object({{"name", json_string("classic")}});
  JsonMembers members = {{"name", json_string("point mass")},
                         {"drag", json_string(drag_name(model))}};
  for (const ModelInput& input : model_inputs) {
    members.emplace_back(input.name, model_number(input.value(*model.point_mass)));
  }
  members.emplace_back("bc_is_the_loads", model.load_coefficient ? "true" : "false");
  return json_object(members);
}

std::string model_units_json(const ReportModel& model) {
  JsonMembers members;
  if (model.point_mass) {
    for (const ModelInput& input : model_inputs) {
      members.emplace_back(input.name, json_string(input.unit));
    }
  }
  return json_object(members);
}

template <std::size_t N>
std::string units_json(const LoadInput (&values)[N], ReportUnits units) {
  JsonMembers members;
  for (const LoadInput& v : values) {
    members.emplace_back(v.name, json_string(unit_name(units, v.quantity)));
  }
  return json_object(members);
}
}  // namespace

std::string load_name(const LoadSlot& load) {
  std::string name = shown_text(load.text.cartridge);
  // A name of blanks only becomes empty, since npos + 1 is 0.
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

std::string value_with_unit(ReportUnits units, Quantity quantity, double value) {
  std::string text = number_or_dashes(units, quantity, value);
  const char* unit = unit_name(units, quantity);
  if (*unit == '\0') return text;
  // A unit that starts with a degree sign joins its number, as in "90°"; others get a blank, as in
  // "2800 ft/s". A quantity without a unit has returned already.
  bool degrees = std::string_view(unit).starts_with("°");  // follows its number at once
  return text + (degrees ? "" : " ") + unit;
}

std::vector<std::string> load_heading(const LoadSlot& load, ReportUnits units,
                                      const ReportModel& model) {
  auto with_unit = [units](Quantity q, double v) { return value_with_unit(units, q, v); };
  // Read from the load's text, as the JSON row muzzle_velocity does, so that the two forms agree
  // on the uncorrected velocity.
  double muzzle_velocity = field_decimal(load.text.muzzle_velocity);
  std::vector<std::string> lines = {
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
  if (model.point_mass) {
    for (std::string& line : model_heading(model)) lines.push_back(line);
  }
  return lines;
}

JsonMembers load_json_members(const LoadSlot& load, ReportUnits units, const ReportModel& model) {
  // The values and the units are made from the same tables and the same report units, so each unit
  // describes the number of the same name beside it.
  return {{"load",
           values_json(load_inputs, load, units, {{"cartridge", json_string(load_name(load))}})},
          {"load_units", units_json(load_inputs, units)},
          {"corrected", values_json(corrected_values, load, units)},
          {"corrected_units", units_json(corrected_values, units)},
          {"model", model_json(model)},
          {"model_units", model_units_json(model)}};
}
