// The entry of the powder charge calculator: introduction, menu, help and the
// printed weights-and-measures sheets.
#pragma once

#include <string>

#include "screen/display.h"

// One weights-and-measures sheet as printed: one 66-line page, no form feed.
extern const std::string weights_and_measures_sheet;

void run_charge_calculator(Display& display);
