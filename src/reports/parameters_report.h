// The Param command (and the -p start option): the values the ballistic table
// rests on, the load as entered beside what the program derived, and their print.
#pragma once

#include "engine/load_state.h"
#include "screen/display.h"

void show_parameters(Display& display, LoadSlot& load);
