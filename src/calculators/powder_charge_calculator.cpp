// The powder charge calculator's screens: the input of the ten measurements, the
// calculated load of IMR canister powder and the details of the load.
#include "calculators/powder_charge_calculator.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "calculators/detail_choice.h"
#include "calculators/powder_charge.h"
#include "engine/readings.h"
#include "screen/checked_field.h"
#include "screen/colours.h"
#include "screen/field_editor.h"
#include "screen/screen_kit.h"

namespace {
// Runs the powder charge dialogue from the first field to the details screen. The entry loop takes
// ten texts in table order, turns each into a number, tests it and stores both in one
// ChargeMeasurements, whose values then go to compute_charge. A refusal is shown below the fields
// and starts another round; a result without one goes on to the result line and, if asked for, the
// details. Field order matters, because the boat-tail tests read bullet values accepted earlier in
// the same round.
constexpr int first_field_row = 7, field_column = 51, message_row = 18;

enum class Test { at_least_a_tenth, not_above_bullet_length, not_above_bullet_diameter };

struct ChargeField {
  // Labels after the first begin with a line break, so writing them in one run puts label i on row
  // 7 + i, the row where enter_field places its field.
  const char* label;
  const char* initial_text;
  int width;
  Test test;
};

// Indexed by the measure constants, so a row moved here without its constant would put a label and
// a test on the wrong measurement.
constexpr ChargeField charge_fields[measure::count] = {
    {"    Enter Weight of Empty Cartridge:", "000.0", 5, Test::at_least_a_tenth},
    {"\n    Enter Weight of Water-filled Cartridge:", "000.0", 5, Test::at_least_a_tenth},
    {"\n    Enter Weight of Bullet:", "000.0", 5, Test::at_least_a_tenth},
    {"\n    Enter Length of Bullet:", "0.000", 5, Test::at_least_a_tenth},
    {"\n    Enter Diameter of Bullet:", ".000", 4, Test::at_least_a_tenth},
    {"\n    Enter Case Length:", "0.000", 5, Test::at_least_a_tenth},
    {"\n    Enter Over-all Length of Cartridge:", "0.000", 5, Test::at_least_a_tenth},
    {"\n    Enter Height of Boat-tail:", ".000", 4, Test::not_above_bullet_length},
    {"\n    Enter Diameter of Boat-tail:", ".000", 4, Test::not_above_bullet_diameter},
    {"\n    Enter Barrel Length:", "00.0", 5, Test::at_least_a_tenth},
};

struct RefusalMessage {
  ChargeRefusal refusal;
  const char* text;
};

// The quoted limits repeat those of the factor table and must change with it. Its mass-ratio
// columns run from .3 to 1.1, and half a column step, .05, on either side gives .25 and 1.15.
constexpr RefusalMessage refusal_messages[] = {
    {ChargeRefusal::negative_seating_depth,
     "ERROR: seating depth below zero - check the bullet, case and over-all lengths"},
    {ChargeRefusal::no_powder_space, "ERROR: no powder space - check the weights and the lengths"},
    {ChargeRefusal::expansion_ratio_outside_table,
     "ERROR: expansion ratio outside the table (5.0 to 13.0) - check the values"},
    {ChargeRefusal::mass_ratio_outside_table,
     "ERROR: mass ratio of charge to bullet outside the table (.25 to 1.15)"},
    {ChargeRefusal::no_usable_result, "ERROR: these measurements give no usable load"},
};

const char* refusal_text(ChargeRefusal refusal) {
  for (const RefusalMessage& message : refusal_messages) {
    if (message.refusal == refusal) return message.text;
  }
  return "";
}

void draw_title(Display& display, const char* title) {
  set_background_of(display, colour_roles::body);
  clear_screen(display);
  draw_framed_lines(display, 2, {title});
}

void draw_input_screen(Display& display) {
  draw_title(display, "CALCULATE POWDER CHARGE");
  set_text_position(display, {first_field_row, 1});
  set_colours(display, colour_roles::body);
  for (const ChargeField& field : charge_fields) write_text(display, field.label);
}

void start_measurements(ChargeMeasurements& m) {
  for (int i = 0; i < measure::count; ++i) {
    std::strcpy(m.text[i], charge_fields[i].initial_text);
    m.value[i] = 0;
  }
}

bool value_passes(const ChargeMeasurements& m, int i, double value) {
  // Infinity would otherwise pass the at-least-a-tenth test and reach compute_charge.
  if (!std::isfinite(value)) return false;
  switch (charge_fields[i].test) {
    case Test::at_least_a_tenth:
      return value >= 0.1;
    case Test::not_above_bullet_length:
      // Compares with the length accepted earlier in this round: for a 1.250 inch bullet, .180
      // passes and 1.3 is asked for again. The initial .000 passes, which suits a flat base.
      return value <= m.value[measure::bullet_length];
    case Test::not_above_bullet_diameter:
      return value <= m.value[measure::bullet_diameter];
  }
  return false;
}

// Edits field i until its value passes its test; whichever key ends an edit, the
// text is taken, except that Esc gives up when esc_leaves. Up in any edit of the
// field sends the entry back to the field above. The accepted text is written again
// in yellow.
EntryExit enter_field(Display& display, ChargeMeasurements& m, int i, bool esc_leaves) {
  int row = first_field_row + i;
  double value = 0;
  bool up_typed = false;
  do {
    EditEnd end = edit_field(display, m.text[i], {row, field_column}, charge_fields[i].width);
    if (esc_leaves && end == EditEnd::esc) return EntryExit::leave;
    up_typed = up_typed || end == EditEnd::up;
    value = decimal_reading(m.text[i]);
  } while (!value_passes(m, i, value));
  m.value[i] = value;
  set_text_position(display, {row, field_column});
  set_colours(display, colour_roles::highlight);
  write_text(display, m.text[i]);
  return up_typed ? EntryExit::back : EntryExit::next;
}

// The message rows are cleared in the yellow the fields are typed in, which the next
// entry goes on in.
void show_refusal(Display& display, ChargeRefusal refusal) {
  set_colours(display, colour_roles::highlight);
  for (int row : {message_row, message_row + 1}) {
    set_text_position(display, {row, 1});
    write_text(display, std::string(79, ' '));
  }
  if (refusal == ChargeRefusal::none) return;
  write_line(display, refusal_text(refusal), message_row, LineAlignment::from_left,
             colour_roles::field_mark);
  write_line(display, "    Correct the measurements, or hit ESC to leave the calculator.",
             message_row + 1, LineAlignment::from_left, colour_roles::body);
}

// Takes the fields in order until the measurements give a load (or show that
// no powder suits); a refused set of measurements is entered again from the top,
// where Esc at any field leaves, as measurements may be right and still lie outside
// the table.
std::optional<ChargeResult> enter_measurements(Display& display, ChargeMeasurements& m) {
  set_colours(display, colour_roles::highlight);
  bool sent_back = false;
  for (int i = 0;;) {
    EntryExit exit = enter_field(display, m, i, sent_back);
    if (exit == EntryExit::leave) return std::nullopt;
    if (i == measure::water_filled_weight &&
        m.value[measure::empty_case_weight] > m.value[measure::water_filled_weight]) {
      i = 0;
      sent_back = true;
      continue;
    }
    i = field_after(i, exit);
    if (i < measure::count) continue;
    ChargeResult result = compute_charge(m.value);
    show_refusal(display, result.refusal);
    if (result.refusal == ChargeRefusal::none) return result;
    i = 0;
    sent_back = true;
  }
}

void show_result(Display& display, const ChargeResult& r) {
  if (r.powder == nullptr) {
    set_colours(display, colour_roles::highlight);
    set_text_position(display, {first_field_row + measure::barrel_length,
                                field_column + charge_fields[measure::barrel_length].width});
    write_text(display, "No suitable powder listed, check your manual");
    return;
  }
  set_text_position(display, {18, 2});
  set_colours(display, colour_roles::body);
  write_text(display, "CALCULATED LOAD OF IMR CANISTER POWDER");
  set_text_position(display, {20, 5});
  set_colours(display, colour_roles::highlight);
  write_format(display, "Use %4.1f grains of %s", r.charge, r.powder);
}

// Without a suitable powder there is no starting load, velocity or pressure;
// the ratios are shown with the word that no powder suits.
void show_details(Display& display, const ChargeMeasurements& m, const ChargeResult& r) {
  draw_title(display, "CALCULATED LOAD DETAILS");
  set_text_position(display, {7, 1});
  set_colours(display, colour_roles::body);
  write_format(display, "     Seating depth:                  %2.3f inches", r.seating_depth);
  write_format(display, "\n     Expansion ratio:                %2.1f", r.expansion_ratio);
  write_format(display, "\n     Mass ratio:                     %2.2f",
               r.charge / m.value[measure::bullet_weight]);
  if (r.powder == nullptr) {
    write_text(display,
               "\n\n\n     Powder to use:                  none listed, check your manual");
  } else {
    write_format(display, "\n\n     Starting load:                  %3.2f grains", r.charge);
    write_format(display, "\n     Powder to use:                  %s", r.powder);
    write_format(display, "\n     Expected muzzle velocity:       %4.0f feet/second", r.velocity);
    write_format(display, "\n     Estimated chamber pressure:     %5.0f c.u.p", r.pressure);
  }
  flush_keyboard(display);
  read_key(display);
}
}  // namespace

void calculate_powder_charge(Display& display) {
  ChargeMeasurements m;
  start_measurements(m);
  draw_input_screen(display);
  flush_keyboard_but_paste(display);
  if (std::optional<ChargeResult> result = enter_measurements(display, m)) {
    show_result(display, *result);
    if (choose_details(display)) show_details(display, m, *result);
  }
  set_colours(display, colour_roles::body);
}
