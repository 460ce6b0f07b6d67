// The environment editor: the working load's environment form.
#include "loads/environment_editor.h"

#include <cmath>

#include "engine/readings.h"
#include "loads/load_form.h"
#include "screen/colours.h"

namespace {
// The ICAO standard pressure in inches of mercury at the altitude typed.
double standard_pressure(const LoadSlot& slot) {
  // The pressure falls off exponentially from 29.92 at altitude 0: for 5000 typed, the exponent is
  // -0.1579 and the result about 25.55. An altitude below 0 gives more than 29.92.
  return 29.92 * std::exp(-3.158e-05 * field_decimal(slot.text.altitude));
}

// A row that names no check leaves that member null. In the pressure row, standard_pressure
// supplies the number for %5.2f in the hint, so the two must agree: one double, worked out from
// the altitude in the same slot.
const FormRow environment_rows[] = {
    {"Enter Altitude:", altitude_accepted},
    {"Enter Ambient Air Temp:"},
    {"Enter Air Pressure:", pressure_accepted,
     "If unknown, use %5.2f, ICAO standard pressure for input altitude.", standard_pressure, 71},
    {"Enter Wind Speed:"},
    {"Enter Angle of wind to bore:"},
    {"Enter Up/Down hill Angle:"},
    {"Enter Step Distance for table:", step_distance_accepted},
};

const LoadForm environment_form = {
    .title = "ENVIRONMENTAL VARIABLES",
    .kind = &environment_kind,
    .rows = environment_rows,
    .label_colours = colour_roles::dim,
    .active_field_colours = colour_roles::plain,
    .instructions = &working_load_instructions,
    .correct_bc_on_leaving = false,
};
}  // namespace

void edit_environment(Display& display, LoadSlot& load) {
  run_load_form(display, environment_form, load);
}
