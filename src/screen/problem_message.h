// The message for a file, printer or command that failed: what failed and the
// system's reason in a framed box, shown until a key is pressed.
#pragma once

#include <string>

#include "screen/display.h"

// Clears the screen, shows what failed and the system's reason in a framed box,
// waits for a key and leaves the background blue and the text white.
void show_file_problem(Display& display, const std::string& what, const std::string& reason);
