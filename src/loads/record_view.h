// The number prompt of the database screens and the full view of one listed load.
#pragma once

#include <optional>
#include <string>

#include "loads/load_database_file.h"
#include "screen/display.h"

// Asks for the position of a listed load until it is from 1 to listed; nothing
// when Esc calls the prompt off.
std::optional<int> ask_load_number(Display& display, int listed);
// Asks for a listed load of the page and reads it; nothing when Esc calls the prompt
// off or the record cannot be read.
std::optional<LoadRecord> ask_listed_record(Display& display, const std::string& file_name,
                                            long page, int listed);
// Asks for a listed load and shows it in full until a key is pressed; Esc at the
// number prompt shows nothing.
void view_record(Display& display, const std::string& file_name, long page, int listed);
