// start.up: the working load kept between runs, one 94-byte LoadImage.
#pragma once

#include <string>

#include "engine/load_state.h"
#include "screen/display.h"
#include "system/result.h"

// Fills the working load from start.up: its texts, the numbers read from them and what
// the engine derives. When the file cannot be opened it shows the fatal message, waits
// for a key, restores the screen and returns false.
bool read_startup(Display& display, LoadSlot& load);
// The same from bytes already read: the load as the program has it at start.
void take_startup_bytes(LoadSlot& load, const std::string& bytes);
// Writes the working load's texts to start.up (atomically).
Result<> write_startup(const LoadSlot& load);
