// Zero: the scope adjustment, in clicks up or down, that moves the working load's
// zero to another range.
#pragma once

#include <string>

#include "engine/load_state.h"
#include "screen/display.h"

// Angle (minutes of angle) between bore and line of sight for a zero at zero_range
// (yards) whose drop below the bore is drop (inches, negative).
double bore_angle_moa(double sight_height, double drop, double zero_range);
// The result line for a change of change_moa with clicks_per_inch clicks per inch.
std::string zero_change_message(double change_moa, int clicks_per_inch);

void show_change_in_zero(Display& display, const LoadSlot& load);
