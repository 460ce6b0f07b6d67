// What the tables and range cards on standard output say about their load: the
// heading lines of the text forms, and the load's inputs and corrected values as
// JSON.
#pragma once

#include <string>
#include <vector>

#include "engine/load_state.h"
#include "reports/data_text.h"
#include "reports/report_units.h"

// The cartridge text as shown, without its padding blanks.
std::string load_name(const LoadSlot& load);
// A value with its unit ("2800 ft/s"), or "--" when it is no number.
std::string value_with_unit(ReportUnits units, Quantity quantity, double value);

// The load's name, bullet, coefficients, velocities, zero, sight height, air and
// wind, one line each and no line over 60 columns for a load the editors accept.
std::vector<std::string> load_heading(const LoadSlot& load, ReportUnits units);

// The members "load" (the cartridge and the sixteen inputs as numbers in the report's
// units), "corrected" (velocity, coefficient and wind along the bore), and beside each
// its units ("load_units": {"muzzle_velocity": "ft/s", ...}, "" for a plain number).
JsonMembers load_json_members(const LoadSlot& load, ReportUnits units);
