// Rules every screen, stored text and written file must keep, checked after every
// key by the fuzz targets and the random-key test. Each check gives an empty text
// when the rule holds, otherwise what broke.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/load_state.h"
#include "screen/text_screen.h"

// The current position and text window lie on the 25 x 80 screen; no cell holds a
// control character, a code point that is not a character, or a colour the PC
// lacks; no row shows "nan" or "inf" as a word of its own (with a small n, as the
// program writes numbers; a capital N is a typed text's).
std::string screen_breach(const TextScreen& screen);
// The screens the rules know by their fixed texts (the main table, the comparison,
// a database page, a record view, a rifle view, framed titles) keep their frames,
// labels and columns; the main table steps by the working load's step distance.
std::string known_layout_breach(const TextScreen& screen, const LoadSlot& working_load);
// The main screen of a load with the given step distance: title box, heading, one
// row for each range with each value in its column, and the hint line.
std::string main_screen_breach(const TextScreen& screen, int16_t step_distance);
// Every text field of the image ends with a NUL inside its slot.
std::string load_texts_breach(const LoadImage& image, const char* which);
// Text for people (a printout, the table file): whole UTF-8, no "nan" or "inf",
// and no control byte but the line ends and a form feed.
std::string report_text_breach(std::string_view text, const char* which);
// A file of fixed records holds whole records only; a missing file is whole.
std::string whole_records_breach(const std::string& path, std::size_t record_size);
// start.up holds exactly one load image whose every text ends inside its slot.
std::string startup_file_breach(const std::string& path);
// The texts of each record of a load database end inside their slots.
std::string database_file_breach(const std::string& path);

// The same word check as the screens use, for any text.
bool shows_nan_or_inf(std::string_view text);
