// The load database screen (menu word Database, start-up option -d).
#pragma once

#include "engine/load_state.h"
#include "screen/display.h"

// Pages through a chosen database; may replace the working load (Select) and
// append to or delete from the file.
void run_load_database(Display& display, LoadSlot& load);
