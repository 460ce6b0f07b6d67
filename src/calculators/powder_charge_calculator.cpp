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
#include "screen/colours.h"
#include "screen/field_editor.h"
#include "screen/screen_kit.h"

namespace {
constexpr int first_field_row = 7, field_column = 51, message_row = 18;

enum class Test { at_least_a_tenth, not_above_bullet_length, not_above_bullet_diameter };

struct ChargeField {
  const char* label;
  const char* initial_text;
  int width;
  Test test;
};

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

void draw_title(const char* title) {
  set_background(blue);
  clear_screen();
  draw_framed_lines(2, {title});
}

void draw_input_screen() {
  draw_title("CALCULATE POWDER CHARGE");
  set_text_position(first_field_row, 1);
  set_text_colour(white);
  for (const ChargeField& field : charge_fields) write_text(field.label);
}

void start_measurements(ChargeMeasurements& m) {
  for (int i = 0; i < measure::count; ++i) {
    std::strcpy(m.text[i], charge_fields[i].initial_text);
    m.value[i] = 0;
  }
}

bool value_passes(const ChargeMeasurements& m, int i, double value) {
  if (!std::isfinite(value)) return false;
  switch (charge_fields[i].test) {
    case Test::at_least_a_tenth:
      return value >= 0.1;
    case Test::not_above_bullet_length:
      return value <= m.value[measure::bullet_length];
    case Test::not_above_bullet_diameter:
      return value <= m.value[measure::bullet_diameter];
  }
  return false;
}

// Edits field i until its value passes its test; whichever key ends an edit, the
// text is taken, except that Esc gives up when esc_leaves (false is returned).
// The accepted text is written again in yellow.
bool enter_field(ChargeMeasurements& m, int i, bool esc_leaves) {
  int row = first_field_row + i;
  double value = 0;
  do {
    EditEnd end = edit_field(m.text[i], row, field_column, charge_fields[i].width, false);
    if (esc_leaves && end == EditEnd::esc) return false;
    value = decimal_reading(m.text[i]);
  } while (!value_passes(m, i, value));
  m.value[i] = value;
  set_text_position(row, field_column);
  set_text_colour(yellow);
  set_background(blue);
  write_text(m.text[i]);
  return true;
}

void show_refusal(ChargeRefusal refusal) {
  set_background(blue);
  for (int row : {message_row, message_row + 1}) {
    set_text_position(row, 1);
    write_text(std::string(79, ' '));
  }
  if (refusal == ChargeRefusal::none) return;
  write_line(refusal_text(refusal), message_row, 0, colour_roles::field_mark);
  write_line("    Correct the measurements, or hit ESC to leave the calculator.", message_row + 1,
             0, colour_roles::body);
}

// Takes the fields in order until the measurements give a load (or show that
// no powder suits); a refused set of measurements is entered again from the top,
// where Esc at any field leaves, as measurements may be right and still lie outside
// the table.
std::optional<ChargeResult> enter_measurements(ChargeMeasurements& m) {
  set_text_colour(yellow);
  bool sent_back = false;
  for (int i = 0;;) {
    if (!enter_field(m, i, sent_back)) return std::nullopt;
    if (i == measure::water_filled_weight &&
        m.value[measure::empty_case_weight] > m.value[measure::water_filled_weight]) {
      i = 0;
      sent_back = true;
      continue;
    }
    if (++i < measure::count) continue;
    ChargeResult result = compute_charge(m.value);
    show_refusal(result.refusal);
    if (result.refusal == ChargeRefusal::none) return result;
    i = 0;
    sent_back = true;
  }
}

void show_result(const ChargeResult& r) {
  set_background(blue);
  if (r.powder == nullptr) {
    set_text_colour(yellow);
    set_text_position(first_field_row + measure::barrel_length,
                      field_column + charge_fields[measure::barrel_length].width);
    write_text("No suitable powder listed, check your manual");
    return;
  }
  set_text_position(18, 2);
  set_text_colour(white);
  write_text("CALCULATED LOAD OF IMR CANISTER POWDER");
  set_text_position(20, 5);
  set_text_colour(yellow);
  write_format("Use %4.1f grains of %s", r.charge, r.powder);
}

// Without a suitable powder there is no starting load, velocity or pressure;
// the ratios are shown with the word that no powder suits.
void show_details(const ChargeMeasurements& m, const ChargeResult& r) {
  draw_title("CALCULATED LOAD DETAILS");
  set_text_position(7, 1);
  set_text_colour(white);
  set_background(blue);
  write_format("     Seating depth:                  %2.3f inches", r.seating_depth);
  write_format("\n     Expansion ratio:                %2.1f", r.expansion_ratio);
  write_format("\n     Mass ratio:                     %2.2f",
               r.charge / m.value[measure::bullet_weight]);
  if (r.powder == nullptr) {
    write_text("\n\n\n     Powder to use:                  none listed, check your manual");
  } else {
    write_format("\n\n     Starting load:                  %3.2f grains", r.charge);
    write_format("\n     Powder to use:                  %s", r.powder);
    write_format("\n     Expected muzzle velocity:       %4.0f feet/second", r.velocity);
    write_format("\n     Estimated chamber pressure:     %5.0f c.u.p", r.pressure);
  }
  flush_keyboard();
  read_key();
}
}  // namespace

void calculate_powder_charge() {
  ChargeMeasurements m;
  start_measurements(m);
  draw_input_screen();
  flush_keyboard_but_paste();
  if (std::optional<ChargeResult> result = enter_measurements(m)) {
    show_result(*result);
    if (choose_details()) show_details(m, *result);
  }
  set_background(blue);
  set_text_colour(white);
}
