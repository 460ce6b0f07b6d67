// The Compare command: the opening choice, the second load's two forms (tables of
// the load form) and the numbers derived from the second load.
#include "calculators/compare_two_loads.h"

#include <cstring>
#include <span>

#include "calculators/comparison_table.h"
#include "engine/load_state.h"
#include "engine/trajectory.h"
#include "loads/load_form.h"
#include "loads/load_picker.h"
#include "screen/colours.h"
#include "screen/keys.h"
#include "screen/screen_kit.h"

namespace {

// Sets up a second load beside the working one and shows the two compared. The second load comes
// either from the database or from a copy of the working load's texts, then passes through two
// edit forms, environment first, before prepare_second_load derives its numbers and
// show_comparison draws the table. slot_select is shared state throughout: it is 1 while the
// second load is set up and must be 0 again for the table and on return. Giving up before the
// forms skips straight to that reset.
const char* const choice_lines[] = {
    "You may either select a load from the database, or ",
    "enter a new load from scratch if one doesn't exist.",
    "",
    "Hit: <D> to select from the database, or",
    "     <N> to create a new load           ",
};
constexpr int first_choice_row = 13;

// The step distance entered here does not set the ranges of the comparison table, which follow the
// working load's step.
const FormRow second_environment_rows[] = {
    {"Enter Altitude:"},
    {"Enter Ambient Air Temp:"},
    {"Enter Air Pressure:", pressure_accepted},
    {"Enter Wind Speed:"},
    {"Enter Angle of wind to LOS:"},
    {"Enter Elevation Angle:"},
    {"Enter Step Distance:", step_distance_accepted},
};

const FormRow second_load_rows[] = {
    {"Enter Muzzle Velocity:", muzzle_velocity_accepted},
    {"Enter Bullet Diameter:", bullet_diameter_accepted},
    {"Enter Ballistic Coefficient:", ballistic_coefficient_accepted},
    {"Enter Bullet Weight:", bullet_weight_accepted},
    {"Enter Barrel Length:", barrel_length_accepted},
    {"Set Standard Barrel:", barrel_length_accepted},
    {"Enter Sight Height above bore:", sight_height_accepted},
    {"Enter Zero Range:", zero_range_accepted},
    {"Enter Cartridge name:"},
};

// Esc is needed twice because the environment form and the load form run one after the other, each
// left with its own Esc.
constexpr InstructionLine second_environment_lines[] = {
    {"These screens allows you to edit the selected load, to accept", 18, 0,
     colour_roles::box_warning},
    {"   the load as it was saved in the database hit <ESC> twice. ", 19, 0,
     colour_roles::box_warning},
    {"                     -------///-------                       ", 20, 0,
     colour_roles::box_note},
    {"Use Up/Dn arrow keys to select a variable to edit. Type in a ", 21, 0,
     colour_roles::box_text},
    {"new value then select another variable, or <ESC> to continue.", 22, 0,
     colour_roles::box_text},
};
const InstructionBox second_environment_instructions = {17, 23, second_environment_lines};

constexpr InstructionLine second_load_lines[] = {
    {"Use Up/Dn arrow keys to select a variable to edit. Type in a", 21, 0, colour_roles::box_text},
    {"new value then select another variable, or <ESC> to continue.", 22, 0,
     colour_roles::box_text},
};
const InstructionBox second_load_instructions = {20, 23, second_load_lines};

// Neither form corrects the coefficient on leaving; prepare_second_load derives the numbers once,
// after both forms are done.
const LoadForm second_environment_form = {
    .title = "ENVIRONMENTAL VARIABLES - LOAD 2",
    .kind = &environment_kind,
    .rows = second_environment_rows,
    .label_colours = colour_roles::body,
    .active_field_colours = colour_roles::key_choice,
    .instructions = &second_environment_instructions,
    .correct_bc_on_leaving = false,
};

const LoadForm second_load_form = {
    .title = "LOAD/RIFLE VARIABLES - LOAD 2",
    .kind = &load_kind,
    .rows = second_load_rows,
    .label_colours = colour_roles::body,
    .active_field_colours = colour_roles::key_choice,
    .instructions = &second_load_instructions,
    .correct_bc_on_leaving = false,
};

// Copies the working load's texts of a form's fields into the second load.
void copy_working_texts(LoadSlots& loads, std::span<const FormField> fields) {
  // Both slots' texts have the same layout, so one offset serves source and target. The extra byte
  // carries the terminator: a field of 4 characters copies 5 bytes. Only texts are copied here,
  // not the numbers read from them.
  for (const FormField& field : fields) {
    std::memcpy(reinterpret_cast<char*>(&loads.second().text) + field.offset,
                reinterpret_cast<const char*>(&loads.current().text) + field.offset,
                static_cast<std::size_t>(field.characters) + 1);
  }
}

void show_choice(Display& display) {
  set_colours(display, colour_roles::body);
  clear_screen(display);
  draw_box(display, {{12, 11}, {18, 68}}, colour_roles::box_frame);
  int row = first_choice_row;
  for (const char* line : choice_lines) {
    // The empty line is not written but still takes a row, so the text stands on rows 13, 14, 16
    // and 17. The last line's trailing blanks make it as long as the one above, so centring keeps
    // <N> under <D>.
    if (*line != '\0')
      write_line(display, line, row, LineAlignment::centred, colour_roles::box_text);
    ++row;
  }
  set_colours(display, colour_roles::body);
}

enum class Source { none, database, working_load };

// Waits until a key gives an answer and ignores the others. Only the low byte is compared, so the
// Esc code is masked in the same way.
Source choose_source(Display& display) {
  show_choice(display);
  flush_keyboard(display);
  for (;;) {
    switch (read_key(display) & 0xFF) {
      case keys::esc & 0xFF:
        return Source::none;
      case 'D':
      case 'd':
        return Source::database;
      case 'N':
      case 'n':
        return Source::working_load;
      default:
        break;
    }
  }
}

// Fills and edits the second load; false when the user gave up before the forms.
bool set_up_second_load(Display& display, LoadSlots& loads) {
  Source source = choose_source(display);
  if (source == Source::none) return false;
  // A cancelled pick ends the setup before either form is shown.
  if (source == Source::database &&
      pick_second_load(display, loads.second()) == PickResult::cancelled)
    return false;
  // A database load already fills the second slot, and copying the working texts would overwrite
  // it.
  bool copy = source == Source::working_load;
  edit_second_environment(display, loads, copy);
  edit_second_load(display, loads, copy);
  return true;
}
}  // namespace

// The copy has to come before the form runs, so that the user edits the working load's values and
// not what the slot held before.
void edit_second_environment(Display& display, LoadSlots& loads, bool copy_working_load) {
  if (copy_working_load) copy_working_texts(loads, environment_fields);
  run_load_form(display, second_environment_form, loads.second());
}

void edit_second_load(Display& display, LoadSlots& loads, bool copy_working_load) {
  if (copy_working_load) copy_working_texts(loads, load_fields);
  run_load_form(display, second_load_form, loads.second());
}

// Leaves slot_select at 1, so the caller must reset it. It is set before selected() is called,
// which is how the second load is reached, and the load is derived before its zero drop is stored.
void prepare_second_load(LoadSlots& loads) {
  loads.slot_select = 1;
  LoadSlot& load = loads.selected();
  derive_load(load);
  store_zero_drop(load);
}

void compare_two_loads(Display& display, LoadSlots& loads) {
  if (set_up_second_load(display, loads)) {
    prepare_second_load(loads);
    // The working load is selected again before the table is drawn, which then reads both loads.
    loads.slot_select = 0;
    show_comparison(display, loads);
  }
  // Also covers the user giving up, when the line above was not reached and slot_select is still 1
  // from the menu.
  loads.slot_select = 0;
}

void compare_from_menu(Display& display, LoadSlots& loads) {
  loads.slot_select = 1;
  compare_two_loads(display, loads);
}
