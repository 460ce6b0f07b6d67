// The ballistic table of a load written for standard output: plain text, CSV or
// JSON, with the main screen's rows and precision in imperial or metric units.
#pragma once

#include <string>
#include <vector>

#include "engine/load_state.h"
#include "engine/trajectory.h"
#include "reports/load_summary.h"
#include "reports/report_units.h"

enum class OutputForm { text, csv, json };

// The rows at ranges given in the report's range unit, as the main screen has them:
// the path near zero is shown as 0. Stores the load's zero drop first.
std::vector<TableRow> rows_as_shown(LoadSlot& load, ReportUnits units,
                                    const std::vector<double>& shown_ranges,
                                    const ReportModel& model = {});

// The table at 0, s, 2s, ... ten steps, s the load's step distance in the report's
// range unit (yards, or metres when metric). Stores the load's zero drop first.
std::string table_report(LoadSlot& load, ReportUnits units, OutputForm form,
                         const ReportModel& model = {});
