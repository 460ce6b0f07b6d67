// The command line of the reports written on standard output: --table, --card and
// --true with their options, read into one plain record or refused with the reason.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/truing.h"
#include "reports/card_settings.h"
#include "reports/report_units.h"
#include "reports/table_export.h"

enum class ReportKind { none, table, card, truing };

// kordax --true: the value to find and where the shot was seen.
struct TruingCall {
  TruedValue value = TruedValue::muzzle_velocity;
  std::optional<double> range;    // --at, in the report's range unit
  std::optional<double> come_up;  // --come-up, radians, positive dials up
  std::optional<double> path;     // --path, in the report's height unit (in, or cm)
};

struct ReportCall {
  ReportKind kind = ReportKind::none;
  OutputForm form = OutputForm::text;
  ReportUnits units;
  CardSettings settings;      // the card's ranges and click, the model and its inputs
  std::string file;           // empty: start.up, or kordax.dta with --record, in this folder
  std::optional<int> record;  // --record N: the Nth load of a database
  TruingCall truing;
};

struct ReadCall {
  ReportCall call;
  std::string problem;       // empty when the call is sound
  bool click_given = false;  // --click was given
  std::string model_option;  // the first option given that only the point-mass model takes
};

// True when the first argument is a long option: a report option (in either case),
// or one to refuse as unknown rather than start the terminal screen on.
bool is_report_call(int argc, const char* const* argv);
// The call the arguments after the program's name make, its options laid over the
// settings start holds, or what is wrong with an option or its value.
ReadCall read_report_call(const std::vector<std::string>& arguments,
                          const CardSettings& start = {});
// What is wrong with the call's options taken together, once the settings they were
// laid over are known; empty when nothing is.
std::string combined_problem(const ReadCall& read);
// How to call the report, on one line; for no report, where to find how.
std::string report_usage(ReportKind kind);
