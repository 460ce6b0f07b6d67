// The load editor: the working load's load and rifle form.
#include "loads/load_editor.h"

#include "loads/load_form.h"
#include "screen/colours.h"

namespace {
// Lays out the load and rifle form as data and hands it to run_load_form. Rows pair with
// load_fields by index, so both tables need the same nine entries in the same order; the cartridge
// row has no test and takes any text.
const FormRow load_rows[] = {
    {"Enter Muzzle Velocity:", muzzle_velocity_accepted},
    {"Enter Bullet Diameter:", bullet_diameter_accepted},
    {"Enter Ballistic Coefficient:", ballistic_coefficient_accepted,
     "If unknown, enter .300 and run Coefficient Calculator later.", nullptr, 60},
    {"Enter Bullet Weight:", bullet_weight_accepted},
    {"Enter Barrel Length:", barrel_length_accepted},
    {"Set Barrel Length from loading manual:", barrel_length_accepted,
     "If MV is a measured value, make this equal to the actual barrel length.", nullptr, 71},
    {"Enter Sight Height:", sight_height_accepted},
    {"Enter Zero Range:", zero_range_accepted},
    {"Enter Cartridge Name:"},
};

// load_kind rereads its numbers on leaving, so correct_bc starts from the coefficient as the text
// gives it.
const LoadForm load_form = {
    .title = "LOAD/RIFLE VARIABLES",
    .kind = &load_kind,
    .rows = load_rows,
    .label_colours = colour_roles::dim,
    .active_field_colours = colour_roles::plain,
    .instructions = &working_load_instructions,
    .correct_bc_on_leaving = true,
};
}  // namespace

void edit_load(Display& display, LoadSlot& load) {
  run_load_form(display, load_form, load);
}
