// The powder charge calculator's screens: the measurements, the calculated load
// and its details.
#pragma once

#include "screen/display.h"

// Takes the ten measurements, shows the load worked out from them and, on D,
// its details; returns to the program after that.
void calculate_powder_charge(Display& display);
