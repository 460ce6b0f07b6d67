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
#include "text/code_page_437.h"
#include "text/fitted_text.h"

namespace {
constexpr int first_table_row = 9;

const char* const heading =
    "      RANGE   VEL1   VEL2 │  ENG1  ENG2 │  PATH1   PATH2 │ DRIFT1 DRIFT2\n";
const char* const heading_rule =
    "     ─────────────────────┼─────────────┼────────────────┼───────────────";
// A row: the range and the bars in white; then each load's values, each in its own
// place so that a wide value cannot move the bars: load 1's in white, load 2's in
// yellow over the blanks after them.
const char* const screen_row_frame =
    "   %-4.0f   %4s        │ %4s        │ %6s         │ %5s        ";
const char* const first_load_line = "   Load 1 - %s %4.0f grain bullet, %4.3f B.C.\n";
const char* const second_load_line = "   Load 2 - %s %4.0f grain bullet, %4.3f B.C.";

const char* const printed_title = "                         <<< COMPARE TWO LOADS >>>\n\n\n\n\r";
const char* const printed_first_load = "   Load 1 - %s %4.0f grain bullet, %4.3f B.C.\n\r";
const char* const printed_second_load = "   Load 2 - %s %4.0f grain bullet, %4.3f B.C.\n\n\r";
const char* const printed_heading =
    "RANGE     VEL1   VEL2    ENG1  ENG2    PATH1   PATH2   DRIFT1 DRIFT2\n\n\r";
const char* const printed_row_format =
    "   %-4.0f   %4.0f  %4.0f   %4.0f  %4.0f   %6.2f  %6.2f    %5.2f   %5.2f\n\r";

// Where a value stands on the screen for each load and the cells it may fill: up to
// the next value, or up to the next bar.
struct ValuePlace {
  const char* format;
  int columns[2];
  std::size_t rooms[2];
};
constexpr ValuePlace velocity_place{"%4.0f", {15, 22}, {7, 5}},
    energy_place{"%4.0f", {29, 36}, {7, 5}}, path_place{"%6.2f", {43, 51}, {8, 7}},
    drift_place{"%5.2f", {60, 68}, {8, line_cells - 67}};

// One range of the table: each load's row as the tables show it.
struct ComparedRow {
  double range;
  TableRow rows[2];
};

ComparedRow compared_row(const TableSetup (&setups)[2], double x) {
  ComparedRow row{};
  row.range = x;
  for (int slot = 0; slot < 2; ++slot) row.rows[slot] = shown_row(setups[slot], x);
  return row;
}

// The table steps by the working load's step distance, whatever the second load's is.
std::vector<ComparedRow> compared_rows(LoadSlots& loads) {
  std::vector<ComparedRow> rows;
  const TableSetup setups[2] = {table_setup(loads.slots[0]), table_setup(loads.slots[1])};
  for (double x : table_ranges(loads.current().step_distance)) {
    rows.push_back(compared_row(setups, x));
  }
  return rows;
}

std::string load_line(std::size_t room, const char* format, const LoadSlot& load) {
  return fitted_text(room, format, shown_text(load.text.cartridge), load.bullet_weight,
                     load.corrected_bc);
}

void write_value(Display& display, int screen_row, const ValuePlace& place, int slot,
                 double value) {
  write_at(display, {screen_row, place.columns[slot]},
           fitted_text(place.rooms[slot], place.format, value),
           slot == 0 ? colour_roles::body : colour_roles::highlight);
}

void write_table_row(Display& display, int screen_row, const ComparedRow& row) {
  write_at(display, {screen_row, 5}, format_text(screen_row_frame, row.range, "", "", "", ""),
           colour_roles::body);
  for (int slot = 0; slot < 2; ++slot) {
    const TableRow& r = row.rows[slot];
    write_value(display, screen_row, velocity_place, slot, r.velocity);
    write_value(display, screen_row, energy_place, slot, r.energy);
    write_value(display, screen_row, path_place, slot, r.path);
    write_value(display, screen_row, drift_place, slot, r.drift);
  }
}

void draw_comparison(Display& display, LoadSlots& loads, const std::vector<ComparedRow>& rows) {
  set_background_of(display, colour_roles::body);
  clear_screen(display);
  draw_framed_lines(display, 2, {"COMPARE TWO LOADS"});
  write_at(display, {7, 1}, heading, colour_roles::body);
  write_at(display, {8, 1}, heading_rule, colour_roles::body);
  int screen_row = first_table_row;
  for (const ComparedRow& row : rows) write_table_row(display, screen_row++, row);
  write_at(display, {21, 1}, load_line(line_cells, first_load_line, loads.current()),
           colour_roles::body);
  write_at(display, {22, 1}, load_line(line_cells, second_load_line, loads.second()),
           colour_roles::highlight);
  show_print_choice(display);
}

std::string printed_row(const ComparedRow& row) {
  const TableRow& first = row.rows[0];
  const TableRow& second = row.rows[1];
  return whole_text(printed_row_format, row.range, first.velocity, second.velocity, first.energy,
                    second.energy, first.path, second.path, first.drift, second.drift);
}

std::string comparison_report(LoadSlots& loads) {
  std::string report = printed_title;
  report += load_line(unlimited_room, printed_first_load, loads.current());
  report += load_line(unlimited_room, printed_second_load, loads.second());
  report += printed_heading;
  for (const ComparedRow& row : compared_rows(loads)) report += printed_row(row);
  return report;
}
}  // namespace

void show_comparison(Display& display, LoadSlots& loads) {
  draw_comparison(display, loads, compared_rows(loads));
  flush_keyboard(display);
  int key = read_key(display) & 0xFF;
  if (key == 'P' || key == 'p') print_comparison(display, loads);
}

void print_comparison(Display& display, LoadSlots& loads) {
  if (ask_to_print(display)) print_report(display, comparison_report(loads));
  set_colours(display, colour_roles::body);
}
