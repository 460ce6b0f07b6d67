// The range card screen: the working load's card as it is now, paged, with keys to
// change its ranges, click and model, to print it and to true the load.
#pragma once

#include <string>
#include <vector>

#include "engine/load_state.h"
#include "engine/point_mass.h"
#include "reports/card_settings.h"
#include "screen/display.h"

// Shows the card until Esc. The settings changed are kept in the book and its file;
// a trued value taken goes into the load's fields (the caller derives the load).
void show_range_card(Display& display, LoadSlot& load, CardBook& book);

// The card's text lines for the load with the settings and their model (null: the
// classic one), as the card report writes them.
std::vector<std::string> card_lines(LoadSlot& load, const CardSettings& settings,
                                    const PointMassModel* model);
// The card's lines as the printer takes them: "\n\r" line ends, a form feed after.
std::string printed_card(const std::vector<std::string>& lines);
