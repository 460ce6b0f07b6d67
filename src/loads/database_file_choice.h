// The file choice that opens the database screens, and the message they show for a
// file operation that failed.
#pragma once

#include <optional>
#include <string>

// Asks for the database to use, listing the *.dta files of the current directory.
// Gives the file name as found there (or to be created), or nothing on Esc.
std::optional<std::string> choose_database_file();
// Sets the name the file choice offers back to "kordax".
void reset_database_name();
// A failed file operation in a frame, with its reason, until a key is pressed.
void show_database_failure(const std::string& text);
