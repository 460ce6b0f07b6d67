// The form that edits the text fields of a load slot row by row: the environment and
// load editors and their twins for the second load of a comparison are tables of it.
#pragma once

#include <cstddef>
#include <span>

#include "engine/load_state.h"
#include "screen/colours.h"
#include "screen/display.h"
#include "screen/help_page.h"

// One text field of a load as a form edits it.
struct FormField {
  std::size_t offset;  // of the field within LoadImage
  int characters;      // one less than the field's slot
  // Sets the number the program keeps for the field from its text; null for fields
  // read only when needed (muzzle velocity, cartridge name).
  void (*keep_number)(LoadSlot& slot);
  // Whether the number is also read when the form opens (and again on leaving, for
  // forms that read their numbers again).
  bool read_on_opening;
};

// The seven environment fields and the nine load fields, in the order of their rows.
extern const FormField environment_fields[7];
extern const FormField load_fields[9];

// Tests of accepted values; each is given the field's text.
bool altitude_accepted(const char* text);               // decimal reading at most 15000.0
bool pressure_accepted(const char* text);               // decimal reading 15.0 to 35.0
bool step_distance_accepted(const char* text);          // whole reading 1 to 101
bool muzzle_velocity_accepted(const char* text);        // whole reading 100 and up
bool bullet_diameter_accepted(const char* text);        // decimal reading .177 and up
bool ballistic_coefficient_accepted(const char* text);  // decimal reading .05 and up
bool bullet_weight_accepted(const char* text);          // decimal reading 1.0 and up
bool barrel_length_accepted(const char* text);          // whole reading other than 0
bool sight_height_accepted(const char* text);           // decimal reading above 0.1
bool zero_range_accepted(const char* text);             // decimal reading other than 0

// What a row shows beside its field: the label, the test and the hint.
struct FormRow {
  const char* label;
  bool (*accepts)(const char* text) = nullptr;  // null: every text is accepted
  // Written at row 17 while the row is active; null for none. With hint_number the
  // hint is a format taking that number.
  const char* hint = nullptr;
  double (*hint_number)(const LoadSlot& slot) = nullptr;
  int hint_cells = 0;  // blanks that erase the hint
};

// A line of an instruction box, in its colour on grey; column 0 centres it.
struct InstructionLine {
  const char* text;
  int row;
  int column;
  ColourPair colours;
};

struct InstructionBox {
  int top;
  int bottom;
  std::span<const InstructionLine> lines;
};

// Which report decides first where a form goes after a row: the environment forms
// leave on Esc before they look at Up; the load forms move up before they leave.
enum class Navigation { esc_first, up_first };

// What a form shares with its twin: the fields, the moves between rows, where a
// refused value is reported and what leaving does.
struct FormKind {
  std::span<const FormField> fields;
  Navigation navigation;
  int error_column;
  bool read_numbers_on_leaving;
  bool clear_screen_on_leaving;
  const HelpPage* field_help;  // shown by F1 while a field is edited
};
extern const FormKind environment_kind;
extern const FormKind load_kind;

// One form: what differs between a form and its twin. The second load's forms are
// LoadForms over the same kinds run on the second load, with their own title, rows (labels, tests,
// no hints), colours and instruction box, and no coefficient correction on leaving.
struct LoadForm {
  const char* title;
  const FormKind* kind;
  std::span<const FormRow> rows;  // one per field of the kind
  ColourPair label_colours;
  ColourPair active_field_colours;  // of the field being edited
  const InstructionBox* instructions;
  bool correct_bc_on_leaving;
};

// The instruction box of the working load's two editors.
extern const InstructionBox working_load_instructions;

// Draws the form, edits its rows until the user leaves and does what leaving asks.
void run_load_form(Display& display, const LoadForm& form, LoadSlot& slot);
