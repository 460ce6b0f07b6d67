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
// Says on the plain screen why start.up could not be saved and what follows, and waits
// for a key.
void report_unsaved_startup(Display& display, const std::string& reason, const char* what_follows);
