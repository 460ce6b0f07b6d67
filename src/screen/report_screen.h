// Pieces the report screens share: the print choice beside the return banner and
// the message for a file that cannot be written.
#pragma once

#include <string>

// Row 24: the return banner and "<<Print>>" at column 67 with its P in light red.
void show_print_choice();
// Clears the screen, shows what failed and the system's reason in a framed box,
// waits for a key and leaves the background blue and the text white.
void show_file_problem(const std::string& what, const std::string& reason);
