// The File command: the ballistic table of the working load saved to a text file
// under the name typed at its prompt.
#pragma once

#include "engine/load_state.h"
#include "screen/display.h"

// The name the prompt offers and edits in place, kept for the whole run: 12
// characters and a NUL; trailing blanks are not part of the name.
using TableFileName = char[13];

void save_table_file(Display& display, LoadSlot& load, TableFileName& table_file_name);
