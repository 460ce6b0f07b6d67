// The units a table or range card is written in: the program's own imperial units,
// or metric ones. The model always computes in yards, feet per second and inches;
// only the written numbers are converted.
#pragma once

#include <string>

enum class Quantity {
  range,
  velocity,
  energy,
  time,
  height,  // drop, path, drift and sight height
  weight,
  diameter,
  barrel,
  altitude,
  temperature,
  pressure,
  wind_speed,
  angle,
  ballistic_coefficient,
  step,  // the table's step, taken in the report's range unit as it stands
  moa,   // true minutes of angle
  mil,   // milliradians
};

struct ReportUnits {
  bool metric = false;
};

// The value of a quantity given in the program's unit, in the report's unit.
double in_report_units(ReportUnits units, Quantity quantity, double value);
// The value in the program's unit of a value given in the report's unit.
double in_program_units(ReportUnits units, Quantity quantity, double shown);
// The range in yards for a range given in the report's unit (metres or yards).
double range_in_yards(ReportUnits units, double shown_range);
// The unit's short name ("yd", "m/s", "°F", ...); empty for a plain number.
const char* unit_name(ReportUnits units, Quantity quantity);
// The decimals a value of the quantity is written with in the rows of a report.
int decimals_of(ReportUnits units, Quantity quantity);
// The value in the report's unit with its decimals, as plain digits, a value that
// rounds to zero without a sign; empty when it is no number.
std::string number_text(ReportUnits units, Quantity quantity, double value);
// The same text, or "--" when it is no number.
std::string number_or_dashes(ReportUnits units, Quantity quantity, double value);
