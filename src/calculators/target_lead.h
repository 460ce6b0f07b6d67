// Lead: how far ahead of an animal crossing the line of sight to hold, every 50
// yards to 500, for the working load; shown and printed.
#pragma once

#include <string>

#include "engine/load_state.h"
#include "screen/display.h"

// The lead (feet) on a target crossing at speed miles/hour at range yards.
double lead_feet(const LoadSlot& load, int speed, double range);
// "  Lead target   9' 11\"   at  100  yards  " for a lead and its range; a lead
// that is not a number of feet the line can show reads "----".
std::string lead_line(double lead, int range);

void print_target_lead(Display& display, const LoadSlot& load, int speed);
void show_target_lead(Display& display, const LoadSlot& load);
