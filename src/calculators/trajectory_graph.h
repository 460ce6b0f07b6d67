// The Graphs command: the trajectory of the working load drawn in graphics mode.
#pragma once

#include "engine/load_state.h"
#include "screen/display.h"
#include "screen/graph_canvas.h"

// Draws the path, drop and wind drift over the ten steps of the main table, waits
// for a key after a one-second pause and returns to the text screen. Stores the
// load's zero drop for the screens that read it later.
// The canvas is drawn afresh.
void show_graph(Display& display, LoadSlot& load, GraphCanvas& canvas);
