// What the tables and range cards on standard output say about their load: the
// heading lines of the text forms, and the load's inputs and corrected values as
// JSON.
#pragma once

#include <string>
#include <vector>

#include "engine/load_state.h"
#include "reports/report_units.h"

// The cartridge text as shown, without its padding blanks.
std::string load_name(const LoadSlot& load);
// A value with its unit ("2800 ft/s"), or "--" when it is no number.
std::string value_with_unit(ReportUnits units, Quantity quantity, double value);

// The load's name, bullet, coefficients, velocities, zero, sight height, air and
// wind, one line each and no line over 60 columns for a load the editors accept.
std::vector<std::string> load_heading(const LoadSlot& load, ReportUnits units);

// {"cartridge": ..., "muzzle_velocity": ..., ...}: the sixteen inputs as numbers in the
// report's units (the cartridge as text).
std::string load_inputs_json(const LoadSlot& load, ReportUnits units);
// {"velocity": ..., "ballistic_coefficient": ..., "wind_along_bore": ...}.
std::string corrected_values_json(const LoadSlot& load, ReportUnits units);
