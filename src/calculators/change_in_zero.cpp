// Zero: current and new zero range and the scope's clicks per inch in, the change
// in minutes of angle and the clicks to move the scope out.
#include "calculators/change_in_zero.h"

#include <cmath>

#include "engine/load_state.h"
#include "engine/readings.h"
#include "engine/trajectory.h"
#include "engine/units.h"
#include "screen/checked_field.h"
#include "screen/colours.h"
#include "screen/screen_kit.h"
#include "text/fitted_text.h"

namespace {

// Finds how far to move a scope so that a load's zero shifts to another range. show_change_in_zero
// runs the screen: the form is drawn, the new range and the clicks per inch are typed into small
// text buffers, and bore_angle_moa is called once for the stored zero and once for the new one.
// The difference of the two angles goes to zero_change_message, which words it as clicks up or
// down. The load is only read, so its own zero stays as it was.
constexpr double no_change_limit = 0.15;
// The zero range stands at column 35 with room up to one blank before "yards".
constexpr int value_column = 35, unit_column = 43, message_column = 9;
// 43 - 35 - 1 leaves 7 cells, columns 35 to 41, so column 42 stays blank.
constexpr std::size_t value_room = unit_column - value_column - 1;
constexpr std::size_t message_room = line_cells - message_column + 1;

const char* const help_lines[] = {
    "This screen will assist you to change the zero of your rifle/load",
    "when  you only  have a fixed distance range.  This means that you",
    "can zero your rifle at a  given range,  then calculate the amount",
    "you must adjust your scope to change the zero to another distance.",
};

// Both limits count as no change. A NaN fails both comparisons and gives false, so callers must
// rule it out first.
bool needs_no_change(double change_moa) {
  return change_moa >= -no_change_limit && change_moa <= no_change_limit;
}

// The isfinite test is what refuses a NaN, since NaN passes the other two comparisons unnoticed.
bool clicks_refused(const char* text) {
  double clicks = decimal_reading(text);
  return clicks == 0 || clicks > 9 || !std::isfinite(clicks);
}

// Both fields share columns 35 and 50, so only row, width and check vary. The error text starts
// where the marker does and writes over it.
constexpr CheckedField entry_field(int row, int cells, bool (*refused)(const char*)) {
  return CheckedField{.row = row,
                      .marker = "<-",
                      .marker_column = 50,
                      .marker_colours = colour_roles::highlight,
                      .blank_column = 35,
                      .blank_width = 6,
                      .field_colours = colour_roles::field_typed,
                      .field_column = 35,
                      .cells = cells,
                      .error_text = "<-ERROR",
                      .error_column = 50,
                      .marker_erased_before_refusal = false,
                      .accepted_colours = colour_roles::highlight,
                      .refused = refused};
}

void draw_form(Display& display, const LoadSlot& load, const char* clicks_text) {
  clear_screen(display);
  draw_box(display, {{2, 11}, {4, 68}}, colour_roles::box_frame);
  set_text_position(display, {3, 27});
  set_colours(display, colour_roles::box_text);
  write_text(display, "CALCULATE CHANGE IN ZERO");
  set_colours(display, colour_roles::body);
  set_text_position(display, {7, 1});
  write_text(display, "    Rifle currently zeroed at:            yards\n");
  set_text_position(display, {7, value_column});
  set_colours(display, colour_roles::highlight);
  // Written after the label, whose blanks would otherwise wipe the figure out.
  write_text(display, fitted_text(value_room, "%3.0f", load.zero_range));
  set_colours(display, colour_roles::body);
  set_text_position(display, {8, 1});
  write_text(display, "    Enter new zero range:                 yards\n");
  set_text_position(display, {9, 1});
  // The label is 34 characters long, so the count lands in column 35, where its entry field
  // stands.
  write_format(display, "    Enter scope clicks per inch:  %s", clicks_text);
  draw_box(display, {{16, 5}, {21, 75}}, colour_roles::box_frame);
  set_colours(display, colour_roles::box_text);
  write_lines(display, {17, 8}, help_lines);
  set_background_of(display, colour_roles::body);
}

void show_result(Display& display, const std::string& message, int column) {
  set_text_position(display, {10, 1});
  set_colours(display, colour_roles::highlight);
  write_text(display, rule_line);
  set_text_position(display, {11, column});
  set_colours(display, colour_roles::box_text);
  write_text(display, message);
  set_background_of(display, colour_roles::body);
  show_return_banner(display);
  // Drops keys typed earlier, so that only a fresh key ends the wait and the result stays
  // readable.
  flush_keyboard(display);
  read_key(display);
}

// The new range's field starts with the zero range as the table shows it, or with
// its text as typed when that figure would not fit the field.
void set_new_range_text(char (&new_range)[4], const LoadSlot& load) {
  std::string shown = format_text("%3.0f", load.zero_range);
  // The buffer holds three characters and the terminator: 300 fits, while 1000 has size 4 and
  // takes the typed text instead.
  if (shown.size() >= sizeof new_range) shown = field_text(load.text.zero_range).text;
  set_field_text(new_range, sizeof new_range, shown.c_str());
}

// What is said instead of a change when the model cannot give one.
const char* no_change_reason(const LoadSlot& load, double current_angle, double new_angle) {
  // The order matters: a load that cannot fly is reported as such before either angle is blamed. A
  // null return means both angles are finite and may be subtracted.
  if (!load_can_fly(load)) return " This load gives no trajectory to work a change of zero from. ";
  if (!std::isfinite(current_angle))
    return " The current zero range cannot be computed for this load. ";
  if (!std::isfinite(new_angle)) return " The new zero range cannot be computed for this load. ";
  return nullptr;
}

void run_change_in_zero(Display& display, const LoadSlot& load) {
  char new_range[4];
  set_new_range_text(new_range, load);
  char clicks[2] = "4";
  draw_form(display, load, clicks);
  flush_keyboard_but_paste(display);
  // Fields and buffers pair up by index, and each cell count is one less than its buffer to leave
  // room for the terminator.
  const CheckedField fields[] = {entry_field(8, 3, reads_as_zero),
                                 entry_field(9, 1, clicks_refused)};
  char* const buffers[] = {new_range, clicks};
  if (!enter_checked_fields(display, fields, buffers)) return;
  // The current zero uses the drop already stored with the load; the new range's drop has to be
  // computed from the corrected velocity.
  double current_angle = bore_angle_moa(load.sight_height, load.zero_drop, load.zero_range);
  double range = decimal_reading(new_range);
  double new_angle =
      bore_angle_moa(load.sight_height, drop_at(load, load.corrected_velocity, range), range);
  if (const char* reason = no_change_reason(load, current_angle, new_angle)) {
    show_result(display, reason, message_column);
    return;
  }
  double change = new_angle - current_angle;
  show_result(display, zero_change_message(change, whole_reading(clicks)),
              needs_no_change(change) ? 20 : message_column);
}
}  // namespace

// The drop is negative, so subtracting it adds: a sight 1.5 inches high and a drop of -2.5 give 4
// inches to make up over the range. A range of 0 gives no finite angle.
double bore_angle_moa(double sight_height, double drop, double zero_range) {
  return (sight_height - drop) / zero_range * moa_per_inch_per_yard;
}

std::string zero_change_message(double change_moa, int clicks_per_inch) {
  // A click of 1/n inch at 100 yards is taken as 1/n minute of angle.
  double clicks = change_moa * clicks_per_inch;
  if (needs_no_change(change_moa)) {
    return " No change in scope settings required! ";
  }
  // The sign picks the direction, and the count is negated to print positive: -1.5 MOA at 4 clicks
  // per inch is -6, shown as 6 clicks down.
  if (change_moa < -no_change_limit) {
    return fitted_text(message_room,
                       " For this change of %4.2f MOA, adjust your scope %2.0f clicks down ",
                       change_moa, -clicks);
  }
  return fitted_text(message_room,
                     " For this change of %4.2f MOA, adjust your scope %2.0f clicks up ",
                     change_moa, clicks);
}

// The wrapper restores the body colours whichever way the run ends, including an abandoned entry.
void show_change_in_zero(Display& display, const LoadSlot& load) {
  run_change_in_zero(display, load);
  set_colours(display, colour_roles::body);
}
