// The main screen: the ballistic table of the working load under its title box.
#pragma once

#include "engine/load_state.h"
#include "screen/display.h"

// Stores the load's zero drop for the screens that read it later.
void draw_main_table(Display& display, LoadSlot& load);
