// The entry of one calculator field: a marker beside it, the field edited on its
// own colours, and a refused value edited again under an error mark until accepted.
#pragma once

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

// False when Esc ended the first entry, or when esc_typed holds an Esc from an earlier
// field. Esc during a re-entry after a refusal only ends that edit; it is kept in
// esc_typed, so the calculator's next field gives up after its first entry.
bool enter_checked_field(Display& display, const CheckedField& field, char* buffer,
                         bool& esc_typed);
