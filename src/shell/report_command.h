// kordax --table, --card and --true: the load's table, range card or trued value
// written on standard output without starting the terminal; a wrong call or an
// unusable load file is one line on standard error and nothing on standard output.
#pragma once

#include <string>
#include <vector>

struct ReportOutcome {
  int status;  // 0, 2 for a wrong call, 1 for a load file that cannot be used
  std::string output;
  std::string error;  // one line, or empty; with status 0, a note on how the load was read
};

// The report the arguments after the program's name ask for.
ReportOutcome report_outcome(const std::vector<std::string>& arguments);
// Writes the outcome to standard output and standard error; returns the exit status
// (1 when standard output could not take the report).
int write_report(const ReportOutcome& outcome);
