// The lines of the group calculator's results, on screen and on paper.
#pragma once

#include <string>

#include "calculators/group_statistics.h"
#include "text/fitted_text.h"

// "Centered ... inches high/low and ... inches to the right/left." with the given
// line end; the center is shown by its size and the words. A screen line keeps its
// numbers within its room of 80 cells; the printout gives them unlimited_room.
std::string first_shots_center(const FirstShots& first, const char* line_end,
                               std::size_t room = line_cells);
// "The group center is ..." with the signed means and their words.
std::string group_center_line(const GroupStatistics& s, const char* line_end,
                              std::size_t room = line_cells);
std::string spread_line(const GroupStatistics& s, const char* line_end,
                        std::size_t room = line_cells);
std::string size_line(const GroupStatistics& s, const char* line_end,
                      std::size_t room = line_cells);

// The printed group information, "\n\r" line ends, no form feed.
std::string group_report(const ShotGroup& group, const GroupStatistics& s,
                         const RunningGroup (&table)[max_group_shots]);
