// The comparison table: both loads' velocity, energy, path and drift at the working
// load's ranges, each row computed for its own load.
#include "calculators/comparison_table.h"

#include <string>
#include <vector>

#include "engine/load_state.h"
#include "engine/readings.h"
#include "engine/trajectory.h"
#include "screen/colours.h"
#include "screen/printer.h"
#include "screen/report_screen.h"
#include "screen/screen_kit.h"

namespace {
constexpr int first_table_row = 9;

const char* const heading =
    "      RANGE   VEL1   VEL2 │  ENG1  ENG2 │  PATH1   PATH2 │ DRIFT1 DRIFT2\n";
const char* const heading_rule =
    "     ─────────────────────┼─────────────┼────────────────┼───────────────";
// A row with load 1's values, each formatted on its own (ValueFormat) so that a load
// the model cannot fly shows dashes; load 2's are written over the blanks after them.
const char* const screen_row_format = "   %-4.0f   %s        │ %s        │ %s         │ %s        ";
constexpr int second_columns[] = {22, 36, 51, 68};
const char* const first_load_line = "   Load 1 - %s %4.0f grain bullet, %4.3f B.C.\n";
const char* const second_load_line = "   Load 2 - %s %4.0f grain bullet, %4.3f B.C.";

const char* const printed_title = "                         <<< COMPARE TWO LOADS >>>\n\n\n\n\r";
const char* const printed_first_load = "   Load 1 - %s %4.0f grain bullet, %4.3f B.C.\n\r";
const char* const printed_second_load = "   Load 2 - %s %4.0f grain bullet, %4.3f B.C.\n\n\r";
const char* const printed_heading =
    "RANGE     VEL1   VEL2    ENG1  ENG2    PATH1   PATH2   DRIFT1 DRIFT2\n\n\r";
const char* const printed_row_format = "   %-4.0f   %s  %s   %s  %s   %s  %s    %s   %s\n\r";

// A value's format, and the text of the same width a load the model cannot fly shows.
struct ValueFormat {
  const char* format;
  const char* missing;
};
constexpr ValueFormat velocity_format{"%4.0f", "----"}, energy_format{"%4.0f", "----"},
    path_format{"%6.2f", "  ----"}, drift_format{"%5.2f", " ----"};

struct ShownValues {
  std::string velocity, energy, path, drift;
};

// One range of the table: a row for each load, and whether each could be computed.
struct ComparedRow {
  double range;
  TableRow rows[2];
  bool computable[2];
};

ComparedRow compared_row(double x) {
  ComparedRow row{};
  row.range = x;
  row.rows[0].range = row.rows[1].range = x;
  for (int slot = 0; slot < 2; ++slot) {
    row.computable[slot] = load_is_computable(load_slots[slot]);
    if (row.computable[slot]) row.rows[slot] = table_row(load_slots[slot], x);
  }
  if (row.computable[0]) current_load.current_drift = row.rows[0].drift;
  return row;
}

// The table steps by the working load's step distance, whatever the second load's is.
std::vector<ComparedRow> compared_rows() {
  std::vector<ComparedRow> rows;
  for (double x : table_ranges(current_load.step_distance)) rows.push_back(compared_row(x));
  return rows;
}

std::string value_text(const ValueFormat& format, double value, bool computable) {
  return computable ? format_text(format.format, value) : std::string(format.missing);
}

ShownValues shown_values(const ComparedRow& row, int slot) {
  const TableRow& r = row.rows[slot];
  bool computable = row.computable[slot];
  return {value_text(velocity_format, r.velocity, computable),
          value_text(energy_format, r.energy, computable),
          value_text(path_format, r.path, computable),
          value_text(drift_format, r.drift, computable)};
}

std::string load_line(const char* format, const LoadSlot& load) {
  return format_text(format, field_text(load.text.cartridge).text, load.bullet_weight,
                     load.corrected_bc);
}

void write_table_row(int screen_row, const ComparedRow& row) {
  ShownValues first = shown_values(row, 0);
  ShownValues second = shown_values(row, 1);
  write_at(screen_row, 5,
           format_text(screen_row_format, row.range, first.velocity.c_str(), first.energy.c_str(),
                       first.path.c_str(), first.drift.c_str()),
           white, blue);
  const std::string* second_texts[] = {&second.velocity, &second.energy, &second.path,
                                       &second.drift};
  for (int i = 0; i < 4; ++i)
    write_at(screen_row, second_columns[i], *second_texts[i], yellow, blue);
}

void draw_comparison(const std::vector<ComparedRow>& rows) {
  set_background(blue);
  clear_screen();
  draw_framed_lines(2, {"COMPARE TWO LOADS"});
  set_background(blue);
  write_at(7, 1, heading, white, blue);
  write_at(8, 1, heading_rule, white, blue);
  int screen_row = first_table_row;
  for (const ComparedRow& row : rows) write_table_row(screen_row++, row);
  write_at(21, 1, load_line(first_load_line, current_load), white, blue);
  write_at(22, 1, load_line(second_load_line, second_load), yellow, blue);
  show_print_choice();
}

std::string printed_row(const ComparedRow& row) {
  ShownValues first = shown_values(row, 0);
  ShownValues second = shown_values(row, 1);
  return format_text(printed_row_format, row.range, first.velocity.c_str(), second.velocity.c_str(),
                     first.energy.c_str(), second.energy.c_str(), first.path.c_str(),
                     second.path.c_str(), first.drift.c_str(), second.drift.c_str());
}

std::string comparison_report() {
  std::string report = printed_title;
  report += load_line(printed_first_load, current_load);
  report += load_line(printed_second_load, second_load);
  report += printed_heading;
  for (const ComparedRow& row : compared_rows()) report += printed_row(row);
  return report;
}
}  // namespace

void show_comparison() {
  draw_comparison(compared_rows());
  flush_keyboard();
  int key = read_key() & 0xFF;
  if (key == 'P' || key == 'p') print_comparison();
}

void print_comparison() {
  if (ask_to_print()) print_report(comparison_report());
  set_background(blue);
}
