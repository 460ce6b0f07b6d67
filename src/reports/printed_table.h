// The Print command: the ballistic table of the working load on the printer.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/load_state.h"
#include "screen/display.h"

void print_table(Display& display, LoadSlot& load);

// The ranges of the printed table for a step distance: out to ten steps, in
// steps of 15, 10, 20 or 70 yards by that length.
std::vector<int> printed_table_ranges(int16_t step_distance);
