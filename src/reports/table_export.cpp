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
// One entry per column drives all three output forms: the quantity picks the unit and decimals,
// the member pointer picks the number out of a row. A column added to table_columns therefore
// appears in the text, CSV and JSON alike. rows_as_shown computes the rows first; table_report
// then hands them to one of the writers, which convert and round but calculate nothing.
struct TableColumn {
  TextColumn text;   // of the text form
  const char* name;  // of the CSV header and the JSON members
  Quantity quantity;
  // Read as row.*c.value; drop, path and drift share one quantity and differ by this pointer.
  double TableRow::*value;
};

// A number may fill its column: the line then grows by a blank, to 70 columns at most.
constexpr TableColumn table_columns[] = {
    {{"RANGE", 5, 5}, "range", Quantity::range, &TableRow::range},
    {{"VELOC", 10, 10}, "velocity", Quantity::velocity, &TableRow::velocity},
    {{"ENERGY", 11, 11}, "energy", Quantity::energy, &TableRow::energy},
    {{"TOF", 9, 9}, "time", Quantity::time, &TableRow::time},
    {{"DROP", 10, 10}, "drop", Quantity::height, &TableRow::drop},
    {{"PATH", 9, 9}, "path", Quantity::height, &TableRow::path},
    {{"DRIFT", 10, 10}, "drift", Quantity::height, &TableRow::drift},
};

// Headings, unit names and cells all pass through the same column list, which is what keeps them
// lined up.
std::string text_form(const LoadSlot& load, ReportUnits units, const ReportModel& model,
                      const std::vector<TableRow>& rows) {
  std::vector<TextColumn> columns;
  std::vector<std::string> unit_names;
  for (const TableColumn& c : table_columns) {
    columns.push_back(c.text);
    unit_names.push_back(unit_name(units, c.quantity));
  }
  std::string text = std::string("<<<<BALLISTIC TABLE>>>>\n") + rule_line;
  for (const std::string& line : load_heading(load, units, model)) text += line + "\n";
  text += rule_line + heading_line(columns) + aligned_line(columns, unit_names) + rule_line;
  for (const TableRow& row : rows) {
    std::vector<std::string> cells;
    for (const TableColumn& c : table_columns) {
      cells.push_back(number_or_dashes(units, c.quantity, row.*c.value));
    }
    text += aligned_line(columns, cells);
  }
  return text;
}

// A value that is no number gives an empty cell, not a missing one, so each record has as many
// cells as the header.
std::string csv_form(ReportUnits units, const std::vector<TableRow>& rows) {
  std::vector<std::string> header;
  for (const TableColumn& c : table_columns) {
    header.push_back(std::string(c.name) + " (" + unit_name(units, c.quantity) + ")");
  }
  std::string text = csv_record(header);
  for (const TableRow& row : rows) {
    std::vector<std::string> cells;
    for (const TableColumn& c : table_columns) {
      cells.push_back(number_text(units, c.quantity, row.*c.value));
    }
    text += csv_record(cells);
  }
  return text;
}

std::string json_form(const LoadSlot& load, ReportUnits units, const ReportModel& model,
                      const std::vector<TableRow>& rows) {
  JsonMembers unit_members;
  for (const TableColumn& c : table_columns) {
    unit_members.emplace_back(c.name, json_string(unit_name(units, c.quantity)));
  }
  std::vector<std::string> row_objects;
  for (const TableRow& row : rows) {
    JsonMembers members;
    for (const TableColumn& c : table_columns) {
      // The number goes through number_text first, so the JSON carries the same rounded digits as
      // the CSV; a value that is no number arrives here as empty text.
      members.emplace_back(c.name, json_number(number_text(units, c.quantity, row.*c.value)));
    }
    row_objects.push_back(json_object(members));
  }
  // The order of the members is fixed here: units, then the load's own, then the rows.
  JsonMembers document = {{"units", json_object(unit_members)}};
  for (auto& member : load_json_members(load, units, model)) document.push_back(member);
  document.emplace_back("rows", json_array(row_objects, true));
  return json_document(document);
}
}  // namespace

std::vector<TableRow> rows_as_shown(LoadSlot& load, ReportUnits units,
                                    const std::vector<double>& shown_ranges,
                                    const ReportModel& model) {
  // Must come before either model computes its rows, since they rely on the zero drop kept in the
  // load; this is why the load is not const.
  store_zero_drop(load);
  std::vector<double> yards;
  yards.reserve(shown_ranges.size());
  // The models take yards: with metric units 100 m becomes 100 / 0.9144, about 109.36 yd, and the
  // writers turn the row's range back into 100.
  for (double x : shown_ranges) yards.push_back(range_in_yards(units, x));
  std::vector<TableRow> rows;
  if (model.point_mass) {
    rows = point_mass_rows(load, *model.point_mass, yards);
  } else {
    TableSetup setup = table_setup(load);
    for (double x : yards) rows.push_back(shown_row(setup, x));
  }
  // Done for both models and before any form is written, so a path of -0.0004 in reads as 0 in all
  // three.
  for (TableRow& row : rows) row.path = path_as_shown(row.path);
  return rows;
}

std::string table_report(LoadSlot& load, ReportUnits units, OutputForm form,
                         const ReportModel& model) {
  // The step is used as it stands in the report's unit: a step of 100 gives 0 to 1000 yd, or 0 to
  // 1000 m when metric.
  std::vector<TableRow> rows = rows_as_shown(load, units, table_ranges(load.step_distance), model);
  switch (form) {
    case OutputForm::csv:
      return csv_form(units, rows);
    case OutputForm::json:
      return json_form(load, units, model, rows);
    // Text leaves the switch for the return below, which also ends the function for any value
    // without a case.
    case OutputForm::text:
      break;
  }
  return text_form(load, units, model, rows);
}
