// The range card: for each range the path, the come-up and the wind correction in
// MOA, MIL and scope clicks, and the velocity, energy and time of flight, as text
// for the pocket (60 columns), CSV or JSON.
#pragma once

#include <string>
#include <vector>

#include "engine/load_state.h"
#include "engine/trajectory.h"
#include "reports/report_units.h"
#include "reports/table_export.h"

// One click of the scope's turrets: so many true minutes of angle or milliradians.
struct ClickSize {
  double value;
  bool mil;
};

// The card's ranges in the report's range unit: from, from + every, ... up to to.
struct CardRanges {
  int from;
  int to;
  int every;
};

struct CardCorrection {
  double moa;  // no number where the range is 0 or the value is unknown
  double mil;
  long clicks;  // whole clicks, rounded to the nearest; the sign gives the direction
  bool known;   // false when there is no number to dial
};

struct CardRow {
  TableRow row;            // the table's row at the range, the path as the table shows it
  CardCorrection come_up;  // positive dials Up
  CardCorrection wind;     // positive dials Right
};

// "0.25 MOA".
std::string click_text(ClickSize click);
// The correction that moves the shot by inches at range yards, in MOA, MIL and clicks.
CardCorrection correction_for(double inches, double range_yards, ClickSize click);
// The card's rows, each from the table's row at its range (the zero drop stored first).
std::vector<CardRow> card_rows(LoadSlot& load, ReportUnits units, const CardRanges& ranges,
                               ClickSize click, const ReportModel& model = {});
// "Up", "Down", "Left", "Right", or "" for no click at all.
const char* click_direction(long clicks, bool elevation);

std::string range_card_report(LoadSlot& load, ReportUnits units, const CardRanges& ranges,
                              ClickSize click, OutputForm form, const ReportModel& model = {});
