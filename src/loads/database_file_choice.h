// The file choice that opens the database screens, and the message they show for a
// file operation that failed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "screen/display.h"

struct DatabaseFile {
  std::string name;
  long long size;
};
// The first database files of the current directory by name, at most `most`: its
// regular files named *.dta (any letter case), with their sizes.
std::vector<DatabaseFile> listed_database_files(std::size_t most);

// Asks for the database to use, listing the *.dta files of the current directory.
// Gives the file name as found there (or to be created), or nothing on Esc. The
// name offered is "kordax" at each visit.
std::optional<std::string> choose_database_file(Display& display);
// A failed file operation in a frame, with its reason, until a key is pressed.
void show_database_failure(Display& display, const std::string& text);
