// The comparison table: the working load and the second load side by side, range by
// range, on screen and on the printer.
#pragma once

#include "engine/load_state.h"
#include "screen/display.h"

// Draws the table, waits for a key and prints the table on P.
void show_comparison(Display& display, LoadSlots& loads);
// Asks whether to print and prints the table, leaving the question on the screen.
void print_comparison(Display& display, LoadSlots& loads);
