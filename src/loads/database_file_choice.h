// The file choice that opens the database screens.
#pragma once

#include <optional>
#include <string>

// Asks for the database to use, listing the *.dta files of the current directory.
// Gives the file name as found there (or to be created), or nothing on Esc.
std::optional<std::string> choose_database_file();
// Sets the name the file choice offers back to "kordax".
void reset_database_name();
