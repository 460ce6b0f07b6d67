// The entry of one calculator field: a marker beside it, the field edited on its
// own colours, and a refused value edited again under an error mark until accepted.
#pragma once

#include <optional>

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

// False when Esc ended the first entry, or when esc_typed holds an Esc from an earlier
// field. Esc during a re-entry after a refusal only ends that edit; it is kept in
// esc_typed, so the calculator's next field gives up after its first entry.
bool enter_checked_field(Display& display, const CheckedField& field, char* buffer,
                         bool& esc_typed);
