// The Rifle command: the rifle record that belongs to the working load, shown,
// printed, or entered when the load has none yet.
#pragma once

#include "engine/load_state.h"
#include "screen/display.h"

void show_rifle_information(Display& display, const LoadSlot& load);
