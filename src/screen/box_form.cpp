// The box form: its drawing, the field edits in turn and the check of the whole.
#include "screen/box_form.h"

#include <algorithm>
#include <cstring>

#include "screen/colours.h"
#include "screen/field_editor.h"
#include "screen/screen_kit.h"

namespace {
// Labels have the 39 columns from 9 to 47; a field starting at 48 can fill 25 cells before it
// meets the frame at 73.
constexpr int form_top = 6, form_left = 6, form_right = 73;
constexpr int label_column = 9, field_column = 48;

// The title is on row 7 and row 8 stays blank, so field 0 is on row 9.
int field_row(std::size_t index) {
  return form_top + 3 + static_cast<int>(index);
}

// The screen under the form may speak of other keys: the form's last line says its own.
constexpr const char* form_keys = "Enter: next field  Up, Down: move  Ctrl+U: clear  Esc: leave";

void draw_form(Display& display, const char* title, const std::vector<FormField>& fields) {
  // One blank row, the message lines, then the keys: two fields on rows 9 and 10 put messages on
  // 12 to 14, keys on 15 and the frame's bottom on 16.
  int keys_row = field_row(fields.size()) + 1 + form_lines_under_fields;
  draw_box(display, {{form_top, form_left}, {keys_row + 1, form_right}}, colour_roles::box_frame);
  write_at(display, {form_top + 1, label_column}, title, colour_roles::box_text);
  write_at(display, {keys_row, label_column}, form_keys, colour_roles::box_note);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    write_at(display, {field_row(i), label_column}, fields[i].label, colour_roles::box_text);
    std::string cells = fields[i].text;
    cells.resize(static_cast<std::size_t>(fields[i].cells), ' ');
    write_at(display, {field_row(i), field_column}, cells, colour_roles::key_choice);
  }
}

void show_under_fields(Display& display, std::size_t fields, int line, const std::string& text,
                       ColourPair colours) {
  int row = field_row(fields) + 1 + line;
  // Blanked first so that a shorter message leaves no tail of the last one; the 64 cells end at
  // column 72, inside the frame.
  write_at(display, {row, label_column}, std::string(form_right - label_column, ' '),
           colour_roles::box_text);
  write_at(display, {row, label_column}, text.substr(0, form_right - label_column), colours);
}

std::string trimmed_text(const char* buffer) {
  std::string text(buffer);
  text.erase(text.find_last_not_of(' ') + 1);
  // For a text all blank the line above leaves nothing and the search gives npos; the min turns
  // that into erasing 0 characters.
  text.erase(0, std::min(text.size(), text.find_first_not_of(' ')));
  return text;
}
}  // namespace

// Needs at least one field, as the first is edited at once.
bool edit_form(Display& display, const char* title, std::vector<FormField>& fields,
               const FormCheck& check) {
  draw_form(display, title, fields);
  flush_keyboard_but_paste(display);
  std::size_t at = 0;
  for (;;) {
    FormField& field = fields[at];
    // One zeroed byte more than the cells keeps the text terminated when it fills the field.
    std::vector<char> buffer(static_cast<std::size_t>(field.cells) + 1, '\0');
    std::memcpy(buffer.data(), field.text.data(),
                std::min(field.text.size(), static_cast<std::size_t>(field.cells)));
    EditEnd end = edit_field(display, buffer.data(), {field_row(at), field_column}, field.cells);
    // Stored before Esc is tested, so the fields hold what was typed even when the form is given
    // up.
    field.text = trimmed_text(buffer.data());
    if (end == EditEnd::esc) return false;
    if (end == EditEnd::up) {
      at = at > 0 ? at - 1 : 0;
    } else if (end == EditEnd::down || at + 1 < fields.size()) {
      // Down on the last field stays there; it takes another key, such as Enter, to reach the
      // check.
      at = std::min(at + 1, fields.size() - 1);
    } else {
      FormProblem problem = check(fields);
      if (problem.field < 0) return true;
      show_under_fields(display, fields.size(), 0, problem.why, colour_roles::refusal);
      // The check's index must lie within the fields. Entry goes on from there, through the fields
      // below, before the check runs again.
      at = static_cast<std::size_t>(problem.field);
    }
  }
}

void show_form_line(Display& display, std::size_t fields, int line, const std::string& text) {
  show_under_fields(display, fields, line, text, colour_roles::box_text);
}
