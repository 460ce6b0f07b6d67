// The one-line request to enlarge a terminal window too small for the 80 x 25 screen.
#pragma once

#include <string>

// The fullest wording of the request, naming the size needed and the window's own,
// that fits in the window's columns; the shortest one cut to the columns when none fits.
std::string enlarge_request(int columns, int rows);
