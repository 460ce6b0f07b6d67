// The load forms: drawing a form, editing one row with its test and hint, and the
// moves between rows until the user leaves.
#include "loads/load_form.h"

#include <cstring>
#include <string>

#include "engine/readings.h"
#include "loads/form_help.h"
#include "screen/colours.h"
#include "screen/field_editor.h"
#include "screen/screen_kit.h"
#include "text/code_page_437.h"
#include "text/fitted_text.h"

// Runs a form over the text fields of a load slot, one row at a time. Each row edits a copy of its
// text, tests it, stores it in the slot and then derives the number kept beside it. The keys that
// ended the edit decide the next row or the end of the form. Field tables, kinds and forms are
// plain data joined by row index, so a form's rows and its kind's fields must agree in order and
// number.
#define KORDAX_FORM_FIELD(name) offsetof(LoadImage, name), sizeof(LoadImage::name) - 1

// The macro fills offset and characters, keeping the last byte of each slot for the terminator: a
// char[6] field takes 5 characters. Altitude keeps a band worked out from its text, not the
// reading itself.
const FormField environment_fields[7] = {
    {KORDAX_FORM_FIELD(altitude),
     [](LoadSlot& s) { s.altitude_thousands = altitude_band(field_text(s.text.altitude).text); },
     true},
    {KORDAX_FORM_FIELD(temperature),
     [](LoadSlot& s) { s.temperature = field_decimal(s.text.temperature); }, true},
    {KORDAX_FORM_FIELD(pressure), [](LoadSlot& s) { s.pressure = field_decimal(s.text.pressure); },
     true},
    {KORDAX_FORM_FIELD(wind_speed),
     [](LoadSlot& s) { s.wind_speed = field_decimal(s.text.wind_speed); }, true},
    {KORDAX_FORM_FIELD(wind_angle),
     [](LoadSlot& s) { s.wind_angle = field_decimal(s.text.wind_angle); }, true},
    {KORDAX_FORM_FIELD(elevation_angle),
     [](LoadSlot& s) { s.elevation_angle = field_whole(s.text.elevation_angle); }, true},
    {KORDAX_FORM_FIELD(step_distance),
     [](LoadSlot& s) { s.step_distance = field_whole(s.text.step_distance); }, true},
};

// A row with a null keep_number must have read_on_opening false, because the opening read calls
// the pointer unchecked. Bullet diameter has a reader but is not read on opening, so its number
// changes only when its row is accepted.
const FormField load_fields[9] = {
    {KORDAX_FORM_FIELD(muzzle_velocity), nullptr, false},
    {KORDAX_FORM_FIELD(bullet_diameter),
     [](LoadSlot& s) { s.bullet_diameter = field_decimal(s.text.bullet_diameter); }, false},
    {KORDAX_FORM_FIELD(ballistic_coefficient),
     [](LoadSlot& s) { s.ballistic_coefficient = field_decimal(s.text.ballistic_coefficient); },
     true},
    {KORDAX_FORM_FIELD(bullet_weight),
     [](LoadSlot& s) { s.bullet_weight = field_decimal(s.text.bullet_weight); }, true},
    {KORDAX_FORM_FIELD(barrel_length),
     [](LoadSlot& s) { s.barrel_length = field_whole(s.text.barrel_length); }, true},
    {KORDAX_FORM_FIELD(standard_barrel),
     [](LoadSlot& s) { s.standard_barrel = field_whole(s.text.standard_barrel); }, true},
    {KORDAX_FORM_FIELD(sight_height),
     [](LoadSlot& s) { s.sight_height = field_decimal(s.text.sight_height); }, true},
    {KORDAX_FORM_FIELD(zero_range),
     [](LoadSlot& s) { s.zero_range = field_decimal(s.text.zero_range); }, true},
    {KORDAX_FORM_FIELD(cartridge), nullptr, false},
};

#undef KORDAX_FORM_FIELD

// There is only an upper limit, so a reading below zero passes.
bool altitude_accepted(const char* text) {
  return decimal_reading(text) <= 15000.0;
}
bool pressure_accepted(const char* text) {
  double pressure = decimal_reading(text);
  return pressure >= 15.0 && pressure <= 35.0;
}
bool step_distance_accepted(const char* text) {
  int16_t step = whole_reading(text);
  return step >= 1 && step <= 101;
}
bool muzzle_velocity_accepted(const char* text) {
  return whole_reading(text) >= 100;
}
bool bullet_diameter_accepted(const char* text) {
  return decimal_reading(text) >= 0.177;
}
bool ballistic_coefficient_accepted(const char* text) {
  return decimal_reading(text) >= 0.05;
}
bool bullet_weight_accepted(const char* text) {
  return decimal_reading(text) >= 1.0;
}
bool barrel_length_accepted(const char* text) {
  return whole_reading(text) != 0;
}
// The limit itself is refused here, unlike the minimums for velocity, diameter, coefficient and
// weight.
bool sight_height_accepted(const char* text) {
  return decimal_reading(text) > 0.1;
}
bool zero_range_accepted(const char* text) {
  return decimal_reading(text) != 0;
}

// Error column 55 is also the marker's column, so ERROR covers the arrow of a refused row. Leaving
// clears the screen but rereads no numbers.
const FormKind environment_kind = {environment_fields,     Navigation::esc_first, 55, false, true,
                                   &environment_field_help};
// Error column 60 leaves the arrow at 55 visible. Leaving rereads the numbers and keeps the form
// on the screen.
const FormKind load_kind = {load_fields, Navigation::up_first, 60, true, false, &load_field_help};

namespace {
// Nine rows from row 7 end at row 15, which keeps them clear of the hint at row 17 and the
// instruction box from row 20.
constexpr int first_row = 7, label_column = 5, value_column = 48;
constexpr int marker_column = 55, wide_marker_column = 45;
constexpr int hint_row = 17, hint_column = 5;
constexpr int value_cells = 6;

// The last entry must stay after the first, since it recolours part of it: "Up/Dn" starts 7
// characters into a line written at column 8, hence column 15.
constexpr InstructionLine working_load_lines[] = {
    {"   Use Up/Dn arrow keys to select a variable. Edit value and", 21, 8, colour_roles::box_text},
    {"        <ENTER>. Then select another or <ESC> to exit.", 22, 8, colour_roles::box_text},
    {"Up/Dn", 21, 15, colour_roles::box_note},
};
}  // namespace

const InstructionBox working_load_instructions = {20, 23, working_load_lines};

namespace {
int screen_row(int index) {
  return first_row + index;
}

// The pointer leads into the slot itself, so writing through it changes the load at once.
char* field_of(LoadSlot& slot, const FormField& field) {
  return reinterpret_cast<char*>(&slot.text) + field.offset;
}

// A field's text as the screen shows it: the PC's characters for its bytes.
std::string shown_field_text(const char* text, const FormField& field) {
  // strnlen stops at the field's width, so a full field is not read past its last character.
  return shown_text(
      std::string_view(text, strnlen(text, static_cast<std::size_t>(field.characters))));
}

std::string text_of(LoadSlot& slot, const FormField& field) {
  return shown_field_text(field_of(slot, field), field);
}

// The cartridge name reaches past the marker's column; its marker stands left of it.
bool is_wide(const FormField& field) {
  // With values at column 48 and the marker at 55, a field of 7 characters still fits and one of 8
  // is wide.
  return value_column + field.characters > marker_column;
}

int cleared_cells(const FormField& field) {
  return is_wide(field) ? field.characters + 1 : value_cells;
}

// Blanks go first, because a shorter value would otherwise leave the tail of the old one behind.
// They also give the whole field its colours.
void show_value(Display& display, const std::string& text, const FormField& field, int row,
                ColourPair colours) {
  write_at(display, {row, value_column},
           std::string(static_cast<std::size_t>(cleared_cells(field)), ' '), colours);
  write_at(display, {row, value_column}, text, colours);
  set_background_of(display, colour_roles::body);
}

void show_marker(Display& display, const FormField& field, int row) {
  if (is_wide(field)) {
    write_at(display, {row, wide_marker_column}, "->", colour_roles::field_mark);
  } else {
    write_at(display, {row, marker_column}, "<-", colour_roles::field_mark);
  }
}

// The column must be chosen as in show_marker, or the arrow stays on the screen.
void erase_marker(Display& display, const FormField& field, int row) {
  write_at(display, {row, is_wide(field) ? wide_marker_column : marker_column}, "  ",
           colour_roles::highlight);
}

// Without hint_number the hint is copied as it stands, so a percent sign in it is not taken as a
// format.
void show_hint(Display& display, const FormRow& row, const LoadSlot& slot) {
  if (row.hint == nullptr) return;
  std::string hint =
      row.hint_number != nullptr
          ? fitted_text(static_cast<std::size_t>(row.hint_cells), row.hint, row.hint_number(slot))
          : std::string(row.hint);
  write_at(display, {hint_row, hint_column}, hint, colour_roles::highlight);
}

// hint_cells has to cover the whole hint; the barrel hint, for instance, is 71 characters long and
// gives 71.
void erase_hint(Display& display, const FormRow& row) {
  if (row.hint == nullptr) return;
  write_at(display, {hint_row, hint_column},
           std::string(static_cast<std::size_t>(row.hint_cells), ' '), colour_roles::highlight);
}

// Lines are written in table order over the box, so a later line may overwrite part of an earlier
// one.
void draw_instructions(Display& display, const InstructionBox& box) {
  draw_box(display, {{box.top, 5}, {box.bottom, 75}}, colour_roles::box_frame);
  for (const InstructionLine& line : box.lines) {
    if (line.column == 0) {
      write_line(display, line.text, line.row, LineAlignment::centred, line.colours);
    } else {
      write_at(display, {line.row, line.column}, line.text, line.colours);
    }
  }
  set_background_of(display, colour_roles::body);
}

void draw_form(Display& display, const LoadForm& form, LoadSlot& slot) {
  set_background_of(display, colour_roles::body);
  clear_screen(display);
  draw_framed_lines(display, 2, {form.title});
  for (std::size_t i = 0; i < form.rows.size(); ++i) {
    int row = screen_row(static_cast<int>(i));
    write_at(display, {row, label_column}, form.rows[i].label, form.label_colours);
    write_at(display, {row, value_column}, text_of(slot, form.kind->fields[i]),
             colour_roles::highlight);
  }
  draw_instructions(display, *form.instructions);
}

// Numbers come from the stored texts, which are taken as they are: the rows' tests are not applied
// here.
void read_opening_numbers(const LoadForm& form, LoadSlot& slot) {
  for (const FormField& field : form.kind->fields) {
    if (field.read_on_opening) field.keep_number(slot);
  }
}

// Edits one row until its text passes the row's test. Every key that ended an edit
// of the row is noted in ended, so that it takes effect once the value is accepted.
// The text is edited as a copy and goes into the load only once it is accepted, so
// that a hang-up meanwhile saves the load's last accepted value.
void edit_row(Display& display, const LoadForm& form, LoadSlot& slot, int index,
              EndingKeys& ended) {
  const FormField& field = form.kind->fields[static_cast<std::size_t>(index)];
  const FormRow& form_row = form.rows[static_cast<std::size_t>(index)];
  int row = screen_row(index);
  // The extra byte is the terminator's, so the copy is as large as the slot and the memcpy below
  // moves the field whole.
  std::size_t slot_bytes = static_cast<std::size_t>(field.characters) + 1;
  std::string edited(field_of(slot, field), slot_bytes);
  char* text = edited.data();
  // Each row forgets Up and Down; the first row also forgets an Esc remembered from
  // the row the user came up from. (A form that leaves on Esc first never reaches it
  // with Esc remembered.)
  ended = EndingKeys{.esc = index != 0 && ended.esc};
  show_marker(display, field, row);
  show_value(display, text_of(slot, field), field, row, form.active_field_colours);
  show_hint(display, form_row, slot);
  ended.note(
      edit_field(display, text, {row, value_column}, field.characters, form.kind->field_help));
  // Esc does not get past a refused value, but it is remembered: Esc on a bad pressure shows
  // ERROR, and once a good value is entered the form leaves. A row without a test skips the loop.
  while (form_row.accepts != nullptr && !form_row.accepts(text)) {
    write_at(display, {row, form.kind->error_column}, "ERROR", colour_roles::field_mark);
    // This shows the copy, since the slot still holds the last accepted text.
    show_value(display, shown_field_text(text, field), field, row, form.active_field_colours);
    ended.note(
        edit_field(display, text, {row, value_column}, field.characters, form.kind->field_help));
    write_at(display, {row, form.kind->error_column}, "     ", colour_roles::highlight);
  }
  // The text must be stored before keep_number runs, because that reads the slot and not the copy.
  std::memcpy(field_of(slot, field), text, slot_bytes);
  if (field.keep_number != nullptr) field.keep_number(slot);
  // A wide field's arrow is left to run_load_form, which erases it only when moving to another
  // row.
  if (!is_wide(field)) erase_marker(display, field, row);
  show_value(display, text_of(slot, field), field, row, colour_roles::highlight);
  erase_hint(display, form_row);
}

// Row indexes start at 0, so -1 cannot be mistaken for one.
constexpr int leave_form = -1;

// The row that becomes active after a row is accepted, or leave_form.
int next_row(const LoadForm& form, int index, const EndingKeys& ended) {
  // In a nine-row form, Up from row 0 goes to row 8, Down on row 8 goes to row 0, and ending row 8
  // with neither leaves the form.
  int last = static_cast<int>(form.rows.size()) - 1;
  int previous = index == 0 ? last : index - 1;
  bool esc_first = form.kind->navigation == Navigation::esc_first;
  if (esc_first && ended.esc) return leave_form;
  // When Up and Esc were both noted, an up_first form moves up and keeps the Esc, so the next
  // accepted row leaves unless Up is used again or row 0 has dropped it.
  if (ended.up) return previous;
  // This comes before the Esc test, so on the last row of an up_first form a noted Down wins over
  // Esc.
  if (index == last) return ended.down ? 0 : leave_form;
  if (ended.esc) return leave_form;
  return index + 1;
}

// The reread must precede correct_bc, because it sets the coefficient from the text and would
// overwrite a number corrected earlier.
void leave(Display& display, const LoadForm& form, LoadSlot& slot) {
  if (form.kind->read_numbers_on_leaving) read_opening_numbers(form, slot);
  if (form.correct_bc_on_leaving) correct_bc(slot);
  if (form.kind->clear_screen_on_leaving) clear_screen(display);
}
}  // namespace

// The numbers are read before the first row is edited, since a row's hint may be worked out from
// the slot. Editing starts at row 0, and the loop ends only when next_row returns leave_form.
void run_load_form(Display& display, const LoadForm& form, LoadSlot& slot) {
  draw_form(display, form, slot);
  flush_keyboard_but_paste(display);
  read_opening_numbers(form, slot);
  int index = 0;
  EndingKeys ended;  // kept from row to row: an Esc counts until the first row
  for (;;) {
    edit_row(display, form, slot, index, ended);
    int next = next_row(form, index, ended);
    if (next == leave_form) break;
    const FormField& field = form.kind->fields[static_cast<std::size_t>(index)];
    if (is_wide(field)) erase_marker(display, field, screen_row(index));
    index = next;
  }
  leave(display, form, slot);
}
