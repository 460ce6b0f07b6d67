// The group calculator's screens: shot entry, the group summary, the detailed
// group information with the running table, and printing.
#include "calculators/group_calculator.h"

#include <cmath>
#include <limits>

#include "calculators/detail_choice.h"
#include "calculators/group_report.h"
#include "calculators/group_statistics.h"
#include "engine/readings.h"
#include "screen/colours.h"
#include "screen/field_editor.h"
#include "screen/printer.h"
#include "screen/screen_kit.h"
#include "text/fitted_text.h"

namespace {
constexpr int count_row = 7, count_column = 40, count_error_column = 44;
// The entry screen reaches the same row by counting shots from 1 and adding 8, so a shot keeps its
// row from entry to the running table.
constexpr int first_shot_row = 9;

// Where a coordinate is typed: the blanked field, the column the echo starts in,
// and the column where "ERROR" stands when the text is not a number.
struct CoordinateField {
  int blank_column;
  int echo_column;
  int error_column;
};

constexpr CoordinateField x_field = {28, 29, 35};
constexpr CoordinateField y_field = {60, 61, 67};
constexpr int coordinate_field_width = 7;
// The echo starts one column inside the blanked field, so six characters fill the rest of it:
// columns 29 to 34 for x, with ERROR starting right after at 35.
constexpr int coordinate_chars = coordinate_field_width - 1;

const char* const detail_heading =
    "         Shot      Vert. Px     Horiz. Px.     Center of Gp.     Gp. Size\n";

void draw_title(Display& display, const char* title) {
  set_colours(display, colour_roles::body);
  clear_screen(display);
  draw_framed_lines(display, 2, {title});
}

void draw_entry_screen(Display& display) {
  set_colours(display, colour_roles::body);
  clear_screen(display);
  draw_title(display, "GROUP CALCULATOR");
  draw_box(display, {{20, 5}, {23, 75}}, colour_roles::box_frame);
  write_line(display, "X coordinates are measured left(-) or right(+) of center and Y", 21,
             LineAlignment::centred, colour_roles::box_text);
  write_line(display, "coordinates are measured above(+) or below(-) center.", 22,
             LineAlignment::centred, colour_roles::box_text);
  write_at(display, {count_row, 3}, "How many shots in this group?", colour_roles::heading);
  write_at(display, {count_row, 39}, "    ", colour_roles::key_choice);
  set_colours(display, colour_roles::body);
}

// The shot count, 1 to 10; 0 when the user left with Esc or a count of 0.
int read_shot_count(Display& display) {
  // Two digits and the terminator. The starting text counts as 0, so accepting it unchanged leaves
  // the calculator.
  char text[3] = "00";
  for (;;) {
    EditEnd end = edit_field(display, text, {count_row, count_column}, 2);
    int count = whole_reading(text);
    if (end == EditEnd::esc || count == 0) return 0;
    // The upper limit protects the fixed arrays of max_group_shots entries that the count later
    // indexes. A count of 12 shows ERROR and the same text is edited again.
    if (count >= 1 && count <= max_group_shots) {
      // The blanks erase an ERROR left by an earlier try.
      write_at(display, {count_row, count_error_column}, "     ", colour_roles::body);
      return count;
    }
    write_at(display, {count_row, count_error_column}, "ERROR", colour_roles::field_mark);
  }
}

void draw_shot_labels(Display& display, int count) {
  for (int k = 1; k <= count; ++k) {
    // The X label follows straight on from this text, so it shifts one column for "Shot 10". It
    // then ends in column 26, still short of the x field at 28.
    write_at(display, {8 + k, 3}, format_text("Shot %d", k), colour_roles::highlight);
    set_colours(display, colour_roles::body);
    write_text(display, " - Enter X Coord:");
    write_at(display, {8 + k, 41}, "Enter Y Coord:", colour_roles::body);
  }
}

// Expects digits with a decimal point, which stops the trimming: "2.50000" becomes "2.5" and
// "3.00000" becomes "3.". Without a point, "100" would shrink to "1".
std::string without_trailing_zeros(const std::string& digits) {
  std::size_t last = digits.find_last_not_of('0');
  return digits.substr(0, last + 1);
}

bool fits_a_coordinate(double value) {
  // A NaN fails this comparison too, so neither it nor a value beyond float's range reaches the
  // cast in read_coordinate.
  return std::fabs(value) <= std::numeric_limits<float>::max();
}

// Asks until the text typed is a number the group can keep (in single precision),
// then shows it in yellow on blue.
float read_coordinate(Display& display, int row, const CoordinateField& field) {
  std::string blanks(coordinate_field_width, ' ');
  double value = 0;
  for (;;) {
    // Blanking on each pass removes the refused text, while ERROR stays beside the field until a
    // value is accepted.
    write_at(display, {row, field.blank_column}, blanks, colour_roles::key_choice);
    set_text_position(display, {row, field.echo_column});
    // The range test runs only after a successful read, so it does not judge a value left from an
    // earlier pass.
    if (read_typed_number(display, coordinate_chars, value) && fits_a_coordinate(value)) break;
    write_at(display, {row, field.error_column}, "ERROR", colour_roles::field_mark);
  }
  write_at(display, {row, field.error_column}, "     ", colour_roles::body);
  write_at(display, {row, field.blank_column}, blanks, colour_roles::body);
  auto coordinate = static_cast<float>(value);
  // The text comes from the stored float, so the screen shows the value the statistics will use,
  // not the keystrokes.
  write_at(display, {row, field.echo_column}, coordinate_text(coordinate), colour_roles::highlight);
  return coordinate;
}

ShotGroup enter_shots(Display& display, int count) {
  ShotGroup group;
  draw_shot_labels(display, count);
  for (int k = 1; k <= count; ++k) {
    // The shots must be added in the order typed: the first three, the first five and the running
    // table all depend on it.
    float x = read_coordinate(display, 8 + k, x_field);
    float y = read_coordinate(display, 8 + k, y_field);
    add_shot(group, GroupShot{x, y});
  }
  // Clears the help box, whose frame stands on rows 20 to 23, once the last coordinate is in.
  for (int row = 20; row <= 24; ++row)
    write_at(display, {row, 5}, std::string(74, ' '), colour_roles::body);
  return group;
}

struct FirstShotsOnScreen {
  // A pointer to member picks which FirstShots of the statistics a line set describes, so one
  // writer serves both sets.
  FirstShots GroupStatistics::*shots;
  const char* heading;
  const char* size_format;
};

constexpr FirstShotsOnScreen first_shots_on_screen[] = {
    {&GroupStatistics::first_three, "\nFirst three shots:\n\n",
     "  First three shots went into %2.3f inches on centers.\n"},
    {&GroupStatistics::first_five, "\nFirst five shots:\n\n",
     "  First five shots went into %2.3f inches on centers"},
};

void write_first_shots(Display& display, const FirstShots& first, const FirstShotsOnScreen& lines) {
  // Nothing is written for a missing set and the cursor does not move. The text flows on from the
  // cursor, so this must follow directly after the summary lines.
  if (!first.present) return;
  set_colours(display, colour_roles::highlight);
  write_text(display, lines.heading);
  set_colours(display, colour_roles::body);
  write_text(display, first_shots_center(first, "\n"));
  write_text(display, fitted_text(line_cells, lines.size_format, first.size));
}

// The summary of the entire group, then the first three and first five shots.
bool show_summary(Display& display, const GroupStatistics& s) {
  draw_title(display, "SUMMARY OF GROUP");
  write_at(display, {8, 1}, "Entire Group:", colour_roles::highlight);
  // Only this line is given a position. The spread, the size and the first shots continue from
  // where the cursor stands, so the order of these calls is the layout.
  write_at(display, {10, 1}, group_center_line(s, "\n"), colour_roles::body);
  write_text(display, spread_line(s, "\n"));
  write_text(display, size_line(s, "\n"));
  for (const FirstShotsOnScreen& lines : first_shots_on_screen) {
    write_first_shots(display, s.*lines.shots, lines);
  }
  return choose_details(display);
}

// Where each value of the running table starts and the cells it may fill, up to the
// next.
constexpr TextPlace vertical{22, 14}, horizontal{36, 14}, center{50, 17}, size{67, line_cells - 66};

void write_value(Display& display, int row, const TextPlace& place, const std::string& text) {
  write_at(display, {row, place.column}, text, colour_roles::body);
}

void show_running_table(Display& display, const ShotGroup& group,
                        const RunningGroup (&table)[max_group_shots]) {
  // Only the first group.count entries are shown. With ten shots the rows run from 9 to 18, clear
  // of the scatter lines on 21 and 22.
  for (int k = 0; k < group.count; ++k) {
    int row = first_shot_row + k;
    const GroupShot& shot = group.shots[k];
    write_at(display, {row, 10}, format_text("Shot %d - ", k + 1), colour_roles::highlight);
    write_value(display, row, vertical, fitted_text(vertical.room, "%3.2f", shot.y));
    write_value(display, row, horizontal, fitted_text(horizontal.room, "%3.2f", shot.x));
    // The vertical value comes first, as in the columns before it: a center at x 0.50 and y -1.25
    // reads "-1.25/0.50".
    write_value(display, row, center,
                fitted_text(center.room, "%3.2f/%3.2f", table[k].center_y, table[k].center_x));
    write_value(display, row, size, fitted_text(size.room, "%3.2f", table[k].size));
  }
}

// A single shot has no variance; its values are left blank. Each value has room up
// to the label after it.
void show_scatter(Display& display, const GroupStatistics& s) {
  write_at(display, {21, 4},
           "VARIATION -       Vertical:         Horizontal:          Total:     \n",
           colour_roles::highlight);
  write_at(display, {22, 4}, "STD. DEVIATION -  Vertical:         Horizontal:          Total:",
           colour_roles::highlight);
  if (!s.has_scatter) return;
  // The rows match the two label lines and the columns their labels, so y stands before x.
  const double values[2][3] = {{s.variance_y, s.variance_x, s.total_variation},
                               {s.sd_y, s.sd_x, s.total_sd}};
  // Each room ends where the next label begins: 33 + 7 is column 40, where "Horizontal:" starts,
  // and 53 + 8 is column 61, where "Total:" starts.
  constexpr TextPlace places[3] = {{33, 7}, {53, 8}, {69, line_cells - 68}};
  for (int line = 0; line < 2; ++line) {
    for (int i = 0; i < 3; ++i) {
      write_value(display, 21 + line, places[i],
                  fitted_text(places[i].room, "%4.3f", values[line][i]));
    }
  }
}

// True when P asks for the report to be printed.
bool show_detail(Display& display, const ShotGroup& group, const GroupStatistics& s,
                 const RunningGroup (&table)[max_group_shots]) {
  draw_title(display, "DETAILED GROUP INFORMATION");
  write_at(display, {7, 1}, detail_heading, colour_roles::heading);
  std::string rule;
  // The block character takes several bytes in UTF-8, so the rule is built by appending strings;
  // the std::string count constructor repeats only a single char. The 66 cells span columns 9 to
  // 74.
  for (int i = 0; i < 66; ++i) rule += "▀";
  write_at(display, {8, 9}, rule, colour_roles::body);
  show_running_table(display, group, table);
  show_scatter(display, s);
  write_at(display, {24, 24}, return_banner_text, colour_roles::key_choice);
  write_at(display, {24, 67}, "<<Print>>", colour_roles::key_choice);
  // Writes the P of "<<Print>>" again in the key letter's colours; column 69 is the third cell of
  // the text starting at 67.
  write_at(display, {24, 69}, "P", colour_roles::key_letter);
  set_colours(display, colour_roles::key_choice);
  flush_keyboard(display);
  int key = read_key(display) & 0xFF;
  // A key other than P or p returns false, which ends the calculator without printing.
  return key == 'P' || key == 'p';
}

void print_group(Display& display, const ShotGroup& group, const GroupStatistics& s,
                 const RunningGroup (&table)[max_group_shots]) {
  // A result other than 0 abandons the printing before the printing box is drawn or the report is
  // built.
  if (check_printer(display, 'P', 24, LineAlignment::centred) != 0) return;
  show_printing_box(display, 12);
  print_report(display, group_report(group, s, table));
}
}  // namespace

std::string coordinate_text(double value) {
  // Zero is kept out of the exponent form and shows as "0.", while 0.05 goes through "5.00000e-02"
  // to "5.e-02".
  bool exponent_form = value != 0 && std::fabs(value) < 0.1;
  std::string text = format_text(exponent_form ? "%#.5e" : "%#.6g", value);
  // The search looks at the text rather than exponent_form because %g switches to an exponent by
  // itself from a million up. Only the part before the e is trimmed, or an exponent such as e+10
  // would lose its zero.
  std::size_t e = text.find('e');
  if (e == std::string::npos) return without_trailing_zeros(text);
  return without_trailing_zeros(text.substr(0, e)) + text.substr(e);
}

void run_group_calculator(Display& display) {
  draw_entry_screen(display);
  flush_keyboard_but_paste(display);
  int count = read_shot_count(display);
  if (count > 0) {
    ShotGroup group = enter_shots(display, count);
    // The statistics and the running table are worked once, after the last shot, and the screens
    // and the printout all take their figures from them.
    GroupStatistics s = group_statistics(group);
    RunningGroup table[max_group_shots] = {};
    running_table(group, table);
    flush_keyboard(display);
    // The && chain is the path through the screens: details appear only after D on the summary,
    // and printing follows only after P on the details.
    if (show_summary(display, s) && show_detail(display, group, s, table))
      print_group(display, group, s, table);
  }
  set_colours(display, colour_roles::body);
}
