// rangecard.txt beside start.up: the card settings of every bullet, read when the
// program or a report needs them and written whole, as start.up is, when they change.
#pragma once

#include <string>

#include "reports/card_settings.h"
#include "system/result.h"

// The book the file holds; an empty one when there is no file or it cannot be read.
CardBook read_card_file();
Result<> write_card_file(const CardBook& book);
