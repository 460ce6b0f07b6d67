// The choice line under a calculator's result: Detailed Information or Return to
// Program.
#pragma once

#include "screen/display.h"

// Draws the line on row 24 and reads one key; true when it was D or d.
bool choose_details(Display& display);
