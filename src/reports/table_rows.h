// The rows of a ballistic table as text, shared by the printed table and the table
// file: each row in its own printf format.
#pragma once

#include <string>
#include <vector>

#include "engine/load_state.h"

// One row a range in the format (range, velocity, energy, time, drop, path, drift),
// a value the load cannot give as dashes, using the zero drop stored in the load.
std::string table_rows_text(const LoadSlot& load, const std::vector<double>& ranges,
                            const char* row_format);

// The path as the main screen shows it: within a thousandth of an inch of the line of
// sight it is 0, so that a tiny negative value is never shown as a negative zero.
double path_as_shown(double path);
