// Coefficient: the ballistic coefficient estimated from the bullet's weight, diameter
// and type, which the user may adopt for the working load.
#pragma once

#include <string>

#include "engine/load_state.h"
#include "screen/display.h"

// The form factor of bullet type 1-11 (below 1: type 1) for diameter (inches) and
// weight (grains).
double form_factor(int type, double diameter, double weight);
// Sectional density over the form factor.
double estimated_coefficient(int type, double diameter, double weight);
// The 4-character field text of a coefficient: three significant digits without the
// leading zero and trailing zeros (.419, .5, 1.23); below 0.1 three decimals (.046).
// Empty when the field cannot hold a usable coefficient (not above 0 once written,
// 1000 or more, or not a number).
std::string coefficient_text(double coefficient);

void show_ballistic_coefficient(Display& display, LoadSlot& load);
