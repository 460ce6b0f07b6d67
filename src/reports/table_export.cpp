// The --table output: the rows the main screen shows, as text for people, CSV for
// spreadsheets and JSON for scripts. Values the load cannot give are dashes, empty
// cells or null, never nan.
#include "reports/table_export.h"

#include <vector>

#include "engine/trajectory.h"
#include "reports/data_text.h"
#include "reports/load_summary.h"
#include "reports/table_rows.h"
#include "screen/screen_kit.h"

namespace {
// Writes a load's ballistic table in three forms from one list of columns. An entry points to its
// TableRow member, so the three writers loop over the same list, and a column added there appears
// in all of them. table_report gets the rows from rows_as_shown, still in the program's units, and
// the writers convert while formatting.
struct TableColumn {
  const char* heading;  // of the text form
  const char* name;     // of the CSV header and the JSON members
  Quantity quantity;
  double TableRow::*value;
  int width;  // of the text form
};

constexpr TableColumn table_columns[] = {
    {"RANGE", "range", Quantity::range, &TableRow::range, 5},
    {"VELOC", "velocity", Quantity::velocity, &TableRow::velocity, 10},
    {"ENERGY", "energy", Quantity::energy, &TableRow::energy, 11},
    {"TOF", "time", Quantity::time, &TableRow::time, 9},
    {"DROP", "drop", Quantity::height, &TableRow::drop, 10},
    {"PATH", "path", Quantity::height, &TableRow::path, 9},
    {"DRIFT", "drift", Quantity::height, &TableRow::drift, 10},
};

std::string text_form(const LoadSlot& load, ReportUnits units, const std::vector<TableRow>& rows) {
  std::string text = std::string("<<<<BALLISTIC TABLE>>>>\n") + rule_line;
  for (const std::string& line : load_heading(load, units)) text += line + "\n";
  text += rule_line;
  // Headings and units are gathered in one pass with the widths the rows use, which keeps the
  // three aligned.
  std::string headings, unit_names;
  for (const TableColumn& c : table_columns) {
    headings += right_aligned(c.heading, c.width);
    unit_names += right_aligned(unit_name(units, c.quantity), c.width);
  }
  text += headings + "\n" + unit_names + "\n" + rule_line;
  for (const TableRow& row : rows) {
    for (const TableColumn& c : table_columns) {
      // The widths include the gap between columns, so text as wide as its column would touch the
      // one before it.
      text += right_aligned(number_or_dashes(units, c.quantity, row.*c.value), c.width);
    }
    text += "\n";
  }
  return text;
}

std::string csv_form(ReportUnits units, const std::vector<TableRow>& rows) {
  std::vector<std::string> header;
  for (const TableColumn& c : table_columns) {
    header.push_back(std::string(c.name) + " (" + unit_name(units, c.quantity) + ")");
  }
  std::string text = csv_record(header);
  for (const TableRow& row : rows) {
    std::vector<std::string> cells;
    for (const TableColumn& c : table_columns) {
      // A value that is no number still adds an empty cell, so later values stay under their own
      // headings.
      cells.push_back(number_text(units, c.quantity, row.*c.value));
    }
    text += csv_record(cells);
  }
  return text;
}

// The units object uses the same member names as the rows, so a script finds the unit of a value
// under the value's own key.
std::string json_form(const LoadSlot& load, ReportUnits units, const std::vector<TableRow>& rows) {
  JsonMembers unit_members;
  for (const TableColumn& c : table_columns) {
    unit_members.emplace_back(c.name, json_string(unit_name(units, c.quantity)));
  }
  std::vector<std::string> row_objects;
  for (const TableRow& row : rows) {
    JsonMembers members;
    for (const TableColumn& c : table_columns) {
      members.emplace_back(c.name, json_number(number_text(units, c.quantity, row.*c.value)));
    }
    row_objects.push_back(json_object(members));
  }
  return json_document({{"units", json_object(unit_members)},
                        {"load", load_inputs_json(load, units)},
                        {"corrected", corrected_values_json(load, units)},
                        {"rows", json_array(row_objects, true)}});
}
}  // namespace

// Gives one row per range, in the order given.
std::vector<TableRow> rows_as_shown(LoadSlot& load, ReportUnits units,
                                    const std::vector<double>& shown_ranges) {
  // This changes the load and comes before table_setup, so the setup is made from a load that
  // already holds its zero drop.
  store_zero_drop(load);
  TableSetup setup = table_setup(load);
  std::vector<TableRow> rows;
  for (double x : shown_ranges) {
    // The model needs yards, so a metric 100 becomes 109.36 here and is turned back into 100 when
    // written.
    TableRow row = shown_row(setup, range_in_yards(units, x));
    // Settling the near-zero path here, before any form is written, lets the range card base its
    // come-up on the same path that the table shows.
    row.path = path_as_shown(row.path);
    rows.push_back(row);
  }
  return rows;
}

std::string table_report(LoadSlot& load, ReportUnits units, OutputForm form) {
  // The step distance is not converted: a step of 50 means 50 yards or 50 metres, and
  // rows_as_shown interprets the list by the report's units.
  std::vector<TableRow> rows = rows_as_shown(load, units, table_ranges(load.step_distance));
  // With no default case, a compiler can warn when a new OutputForm is left out. Text leaves the
  // switch so that the function ends in a return.
  switch (form) {
    case OutputForm::csv:
      return csv_form(units, rows);
    case OutputForm::json:
      return json_form(load, units, rows);
    case OutputForm::text:
      break;
  }
  return text_form(load, units, rows);
}
