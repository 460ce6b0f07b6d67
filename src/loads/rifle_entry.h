// The rifle information entry screen: a new record for the working load's
// cartridge, appended to rifle.dbr.
#pragma once

#include <string>

#include "screen/display.h"

// For the cartridge name as the working load holds it, without its trailing blanks.
void enter_rifle(Display& display, const std::string& cartridge);
