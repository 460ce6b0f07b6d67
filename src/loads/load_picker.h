// The load picker: a read-only database screen that fills the second load of a
// comparison from a load database.
#pragma once

#include "engine/load_state.h"
#include "screen/display.h"

enum class PickResult { cancelled, selected };

// On selected, the second load holds the chosen record's texts and the numbers
// read from them that the comparison needs before its editors run.
PickResult pick_second_load(Display& display, LoadSlot& second_load);
