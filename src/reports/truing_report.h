// kordax --true: the muzzle velocity or coefficient with which the model puts the
// shot where it was seen, and the come-up its table then gives at that range.
#pragma once

#include <string>

#include "engine/load_state.h"
#include "engine/truing.h"
#include "reports/load_summary.h"
#include "reports/report_units.h"

struct TruingReport {
  bool found;
  std::string text;  // the report, or the one line saying why there is no solution
};

// Seen at a range in yards, so many inches from the line of sight.
TruingReport truing_report(const LoadSlot& load, ReportUnits units, const ReportModel& model,
                           TruedValue value, SeenShot seen);
