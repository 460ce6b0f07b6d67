// The Graphs command: the trajectory of the working load drawn in graphics mode.
#pragma once

// Draws the path, drop and wind drift over the ten steps of the main table, waits
// for a key after a one-second pause and returns to the text screen.
void show_graph();
