// The checked entry shared by the calculator forms: marker, edit, refusal loop.
#include "screen/checked_field.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "screen/colours.h"
#include "screen/field_editor.h"
#include "screen/screen_kit.h"
#include "text/code_page_437.h"

namespace {
void erase_at(Display& display, int row, int column, std::size_t width) {
  write_at(display, {row, column}, std::string(width, ' '), colour_roles::body);
}

// Edits until the value is accepted, then clears the marks. esc_typed belongs to the whole form
// and is not reset between fields, so an Esc from one field's re-entry is still set when the next
// is entered.
EntryExit enter_checked_field(Display& display, const CheckedField& field, char* buffer,
                              bool& esc_typed) {
  write_at(display, {field.row, field.marker_column}, field.marker, field.marker_colours);
  write_at(display, {field.row, field.blank_column},
           std::string(std::size_t(field.blank_width), ' '), field.field_colours);
  bool up_typed = false;
  // Both flags gather over all attempts: Up typed on a refused value still counts when Enter ends
  // the accepted one.
  auto edit = [&] {
    EditEnd end = edit_field(display, buffer, {field.row, field.field_column}, field.cells);
    esc_typed = esc_typed || end == EditEnd::esc;
    up_typed = up_typed || end == EditEnd::up;
  };
  edit();
  // Tested after the first edit alone; inside the loop below neither Esc nor Up gets past a
  // refused value.
  if (esc_typed) return EntryExit::leave;
  if (field.marker_erased_before_refusal) erase_at(display, field.row, field.marker_column, 2);
  while (field.refused(buffer)) {
    write_at(display, {field.row, field.error_column}, field.error_text, colour_roles::field_mark);
    edit();
    erase_at(display, field.row, field.error_column, std::strlen(field.error_text));
  }
  erase_at(display, field.row, field.marker_column, std::strlen(field.marker));
  if (field.accepted_colours) {
    // The whole width is cleared first, as the rewritten text may be shorter than the cells.
    erase_at(display, field.row, field.blank_column, std::size_t(field.blank_width));
    write_at(display, {field.row, field.field_column}, shown_text(buffer), *field.accepted_colours);
  }
  return up_typed ? EntryExit::back : EntryExit::next;
}
}  // namespace

int field_after(int index, EntryExit exit) {
  // The result may equal the number of fields, which ends the caller's loop.
  return exit == EntryExit::back ? std::max(index - 1, 0) : index + 1;
}

bool enter_checked_fields(Display& display, std::span<const CheckedField> fields,
                          std::span<char* const> buffers) {
  bool esc_typed = false;
  // No increment here, as field_after may step back. Each field needs a buffer at the same index.
  for (int i = 0; i < static_cast<int>(fields.size());) {
    auto at = static_cast<std::size_t>(i);
    EntryExit exit = enter_checked_field(display, fields[at], buffers[at], esc_typed);
    if (exit == EntryExit::leave) return false;
    i = field_after(i, exit);
  }
  return true;
}
