// The lines of the group calculator's results, and the printed group information
// sheet with its blanks for date, cartridge, rifle, scope, weather and comments.
#include "calculators/group_report.h"

#include <cmath>

#include "text/fitted_text.h"

namespace {
// Every piece from here to report_tail ends in "\n\r", so group_report can append them one after
// another and each starts at the left margin on a new line.
const char* const report_head =
    "\r                    GROUP INFORMATION\n\n\n\r"
    "Date:  ______________________ Cartridge: _____________________________\n\n\r"
    "Rifle: ______________________ Scope:     _____________________________\n\n\r"
    "Shot-by-shot details\n\n\r";
// Vertical comes before horizontal, so the arguments must follow as number, y, its word, x, its
// word. The values keep their signs: y = -1.25 prints as "-1.250 inches low".
const char* const shot_line = "Shot # %d - %4.3f inches %s.. %4.3f inches %s\n\r";
const char* const running_line =
    "            Group Center at %4.3f/%4.3f.. Group size %4.3f inches\n\r";
const char* const summary_head = "\n\r                       Group Summary\n\r";
const char* const statistics_head = "Over-all Statistics\n\n\r";
const char* const variation_line = "  Variation of shots in group is %4.3f inches\n\r";
const char* const deviation_line = "  Standard Deviation of shots in group is %4.3f inches\n\n\r";
const char* const report_tail =
    "  Temperature: ___ degrees - Wind ______ at ____ mph\n\n\r"
    "  Sky condition:  _________________________________________________________\n\r"
    "  COMMENTS"
    "_____________________________________________________________\n\r"
    "_____________________________________________________________\n\r"
    "_____________________________________________________________\n\r";

// Pairs the two texts that differ between the sections, so first_shots_section can build either
// one. size_format must take exactly one double.
struct FirstShotsLines {
  const char* heading;
  const char* size_format;
};

constexpr FirstShotsLines first_three_lines = {
    "First three shots:\n\n\r", "  First three shots went into %2.3f inches on centers\n\n\r"};
constexpr FirstShotsLines first_five_lines = {
    "First five shots:\n\n\r", "  First five shots went into %2.3f inches on centers\n\n\r"};

// Returns an empty string when the section does not apply, which lets group_report append the
// result without testing it.
std::string first_shots_section(const FirstShots& first, const FirstShotsLines& lines) {
  if (!first.present) return {};
  return lines.heading + first_shots_center(first, "\n\r", unlimited_room) +
         whole_text(lines.size_format, first.size);
}

// Adding the line end after the text has been fitted keeps its characters from counting against
// the room.
std::string with_line_end(std::string text, const char* line_end) {
  return text + line_end;
}
}  // namespace

// The sign is dropped because the words carry the direction: center_y 1.2 and center_x -0.5 give
// "1.2 inches high" and "0.5 inches to the left".
std::string first_shots_center(const FirstShots& first, const char* line_end, std::size_t room) {
  return with_line_end(fitted_text(room, "  Centered %2.1f inches %s and %2.1f inches to the %s.",
                                   std::fabs(first.center_y), high_or_low(first.center_y),
                                   std::fabs(first.center_x), right_or_left(first.center_x)),
                       line_end);
}

std::string group_center_line(const GroupStatistics& s, const char* line_end, std::size_t room) {
  return with_line_end(
      fitted_text(room,
                  "  The group center is %2.1f inches %s and %2.1f inches to the %s of center.",
                  s.mean_y, above_or_below(s.mean_y), s.mean_x, right_or_left(s.mean_x)),
      line_end);
}

std::string spread_line(const GroupStatistics& s, const char* line_end, std::size_t room) {
  return with_line_end(
      fitted_text(room,
                  "  The maximum spread is %2.2f inches vertically and %2.2f inches horizontally.",
                  s.vertical_spread, s.horizontal_spread),
      line_end);
}

std::string size_line(const GroupStatistics& s, const char* line_end, std::size_t room) {
  return with_line_end(
      fitted_text(room, "  This group measures %2.3f inches on centers.", s.group_size), line_end);
}

// A single shot has no variance: its two lines are left out.
std::string group_report(const ShotGroup& group, const GroupStatistics& s,
                         const RunningGroup (&table)[max_group_shots]) {
  // s and table must already have been computed from this same group, by group_statistics and
  // running_table; only the first group.count entries of table are read.
  std::string report = report_head;
  for (int k = 0; k < group.count; ++k) {
    const GroupShot& shot = group.shots[k];
    report +=
        whole_text(shot_line, k + 1, shot.y, high_or_low(shot.y), shot.x, right_or_left(shot.x));
    // Entry k already includes shot k + 1, so this line shows the group as it stood right after
    // the shot printed above it.
    report += whole_text(running_line, table[k].center_y, table[k].center_x, table[k].size);
  }
  report += summary_head;
  // Both sections depend on the group being larger than they are: three shots print neither, four
  // or five print the first three only, and six or more print both.
  report += first_shots_section(s.first_three, first_three_lines);
  report += first_shots_section(s.first_five, first_five_lines);
  report += statistics_head;
  // The room is passed explicitly because the default is the width of a screen line.
  report += group_center_line(s, "\n\r", unlimited_room);
  report += spread_line(s, "\n\r", unlimited_room);
  report += size_line(s, "\n\r", unlimited_room);
  if (s.has_scatter) {
    report += whole_text(variation_line, s.total_variation);
    report += whole_text(deviation_line, s.total_sd);
  }
  report += report_tail;
  return report;
}
