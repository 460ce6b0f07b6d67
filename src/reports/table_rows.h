// The rows of a ballistic table as text, shared by the printed table and the table
// file: each row in its own printf format.
#pragma once

#include <string>
#include <vector>

#include "engine/load_state.h"

struct RowFormats {
  // range, velocity, energy, time, drop, path, drift
  const char* computed;
  // range only, for a load the model cannot fly (no velocity or coefficient)
  const char* uncomputable;
};

// One row a range, using the zero drop stored in the load; the load keeps the last
// row's drift.
std::string table_rows_text(LoadSlot& load, const std::vector<double>& ranges,
                            const RowFormats& formats);
