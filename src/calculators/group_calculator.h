// The group calculator: shot coordinates in, group center, spread, size and
// scatter out, on screen and on paper.
#pragma once

#include <string>

#include "screen/display.h"

void run_group_calculator(Display& display);
// A coordinate as the entry screen shows it: six significant digits, trailing
// zeros dropped, a whole number with its point, below 0.1 in exponent form.
std::string coordinate_text(double value);
