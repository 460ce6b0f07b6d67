// rangecard.txt beside start.up: the card settings of every bullet, read when the
// program or a report needs them and written whole, as start.up is, when they change.
#pragma once

#include <string>

#include "reports/card_settings.h"

// The book the file holds; an empty one when there is no file or it cannot be read.
CardBook read_card_file();
// False with the system's reason in error when the file could not be written.
bool write_card_file(const CardBook& book, std::string& error);
