// The load editor: the form of the working load's bullet, velocity, barrels, sight,
// zero range and cartridge name.
#pragma once

#include "engine/load_state.h"
#include "screen/display.h"

void edit_load(Display& display, LoadSlot& load);
