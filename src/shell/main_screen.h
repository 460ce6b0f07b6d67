// The main screen: the ballistic table of the working load under its title box.
#pragma once

#include <cstdint>
#include <vector>

void draw_main_table();

// The ranges of a ballistic table: 0, s, 2s, ... up to ten steps. A step of zero
// gives eleven rows at the muzzle; a negative step gives none.
std::vector<double> table_ranges(int16_t step_distance);
