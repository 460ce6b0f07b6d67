// The environment editor: the form of the working load's altitude, air, wind,
// up/down-hill angle and the step distance of the table.
#pragma once

#include "engine/load_state.h"
#include "screen/display.h"

void edit_environment(Display& display, LoadSlot& load);
