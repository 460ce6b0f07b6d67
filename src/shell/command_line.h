// The command line of the reports written on standard output: --table and --card
// with their options, read into one plain record or refused with the reason.
#pragma once

#include <string>
#include <vector>

#include "reports/range_card.h"
#include "reports/report_units.h"
#include "reports/table_export.h"

enum class ReportKind { none, table, card };

struct ReportCall {
  ReportKind kind = ReportKind::none;
  OutputForm form = OutputForm::text;
  ReportUnits units;
  CardRanges ranges{100, 1000, 100};
  ClickSize click{0.25, false};
  std::string file;  // empty: start.up in the current folder
};

struct ReadCall {
  ReportCall call;
  std::string problem;  // empty when the call is sound
};

// True when the first argument is a long option: a report option (in either case),
// or one to refuse as unknown rather than start the terminal screen on.
bool is_report_call(int argc, const char* const* argv);
// The call the arguments after the program's name make, or what is wrong with them.
ReadCall read_report_call(const std::vector<std::string>& arguments);
// How to call the reports, on one line.
std::string report_usage(ReportKind kind);
