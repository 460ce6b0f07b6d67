// The entry of one calculator field: a marker beside it, the field edited on its
// own colours, and a refused value edited again under an error mark until accepted.
#pragma once

#include <optional>
#include <span>

#include "screen/colours.h"
#include "screen/display.h"

struct CheckedField {
  int row;
  const char* marker;  // "->" or "<-"
  int marker_column;
  ColourPair marker_colours;
  int blank_column;  // the cells cleared in the field's colours before the edit
  int blank_width;
  ColourPair field_colours;
  int field_column;
  int cells;
  const char* error_text;  // "ERROR" or "<-ERROR", blinking yellow
  int error_column;
  bool marker_erased_before_refusal;
  std::optional<ColourPair>
      accepted_colours;  // the accepted text rewritten; none leaves it as edited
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
