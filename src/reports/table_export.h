// The ballistic table of a load written for standard output: plain text, CSV or
// JSON, with the main screen's rows and precision in imperial or metric units.
#pragma once

#include <string>

#include "engine/load_state.h"
#include "reports/report_units.h"

enum class OutputForm { text, csv, json };

// The table at 0, s, 2s, ... ten steps, s the load's step distance in the report's
// range unit (yards, or metres when metric). Stores the load's zero drop first.
std::string table_report(LoadSlot& load, ReportUnits units, OutputForm form);
