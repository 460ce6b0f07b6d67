// The entry of one calculator field: a marker beside it, the field edited on its
// own colours, and a refused value edited again under an error mark until accepted.
#pragma once

#include <span>

#include "screen/display.h"

struct CheckedField {
  int row;
  const char* marker;  // "->" or "<-"
  int marker_column;
  int marker_colour;
  int blank_column;  // the cells cleared in the field's colours before the edit
  int blank_width;
  int field_text_colour;
  int field_background;
  int field_column;
  int cells;
  const char* error_text;  // "ERROR" or "<-ERROR", blinking yellow
  int error_column;
  bool marker_erased_before_refusal;
  int accepted_colour;  // the accepted text rewritten on blue; -1 leaves it as edited
  bool (*refused)(const char* text);
};

// Where a form goes once a field is accepted: on to the next field, back to the one
// above (an edit of the field ended with Up), or out of the form (Esc).
enum class EntryExit { next, back, leave };

// The index of the field after field `index` for how it was left: Up goes to the
// field above (the first field is entered again), so that every field below a changed
// one is entered and tested again before the calculation runs.
int field_after(int index, EntryExit exit);

// Enters the fields in order, each into its buffer, until the last is accepted; false
// when Esc ended the first entry of a field, or the first entry of a field after an
// Esc typed during a re-entry after a refusal (that Esc only ends its edit, as the
// value must still be corrected).
bool enter_checked_fields(Display& display, std::span<const CheckedField> fields,
                          std::span<char* const> buffers);
