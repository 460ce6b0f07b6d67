// System: an interactive command shell, then back to the main screen.
#pragma once

#include "engine/load_state.h"
#include "screen/display.h"

// Saves the working load to start.up first, so that what runs in the shell (kordax --card,
// say) sees the load on screen; a save that fails is said, and the shell runs all the same.
void run_system_command(Display& display, const LoadSlot& load);
