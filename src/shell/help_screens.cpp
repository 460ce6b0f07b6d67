// The help pages: a title box, one key label and description per row, and the
// line that says where a key returns to.
#include "shell/help_screens.h"

#include "screen/colours.h"
#include "screen/screen_kit.h"

namespace {

struct HelpLine {
  const char* label;
  const char* description;
};

struct HelpPage {
  const char* title;
  int label_column;
  int description_column;
  const HelpLine* lines;
  int line_count;
  const char* bottom_line;
  int bottom_row;
};

constexpr HelpLine menu_help_lines[] = {
    {"E  -------", "Change or view the 'Environment' variables."},
    {"L  -------", "Change or view the 'Load' variables."},
    {"P  -------", "Display the initial and calculated load parameters."},
    {"R  -------", "Send the ballistics table to a line printer."},
    {"F  -------", "Store the ballistics table in an ASCII file on disk."},
    {"O  -------", "Calculate free recoil and display terminal bullet performance."},
    {"D  -------", "Use the load database."},
    {"U  -------", "Obtain statistics for your groups. Center, spread, std/dev, etc."},
    {"Z  -------", "Zero your rifle, then calculate the scope change for a new zero."},
    {"B  -------", "Calculate the maximum point-blank range for your rifle and load."},
    {"C  -------", "Calculate the ballistic coefficient of a bullet."},
    {"G  -------", "Display a graph of path, drop and wind drift."},
    {"A  -------", "Calculate how much to lead a moving target."},
    {"M  -------", "Compare the ballistics of two loads."},
    {"S  -------", "Shell out to DOS."},
    {"I  -------", "Create or view the rifle information attached to a load."},
    {"Q/ESC ----", "Quit KORDAX II."},
};

constexpr HelpLine database_help_lines[] = {
    {"PgDn, ↓, N --", "Go to the next page in the database"},
    {"PgUp, ↑, P --", "Go to the previous page in the database"},
    {"End  --------", "Go the the last page in the database"},
    {"Home  -------", "Go the the first page in the database"},
    {"S  ----------", "Select a record to work with"},
    {"A  ----------", "Create a new record and add it to the database"},
    {"C  ----------", "Add the last load you worked with to the database"},
    {"V  ----------", "View the contents of a record in the database"},
    {"D  ----------", "Delete a record from the database"},
    {"Esc, X  -----", "Exit to the Ballistics Table screen"},
};

constexpr HelpLine charge_help_lines[] = {
    {"P  ----------", "Print any number of forms then return to KORDAX II."},
    {"I  ----------", "Go directly to the Information Input screen."},
    {"O  ----------", "Print one form then input information."},
    {"X/ESC -------", "Exit the Charge Calculator"},
};

template <int N>
constexpr int count(const HelpLine (&)[N]) {
  return N;
}

const HelpPage menu_help = {
    "BALLISTICS TABLE HELP SCREEN",         4, 16, menu_help_lines, count(menu_help_lines),
    " Hit any key to return to KORDAX II ", 25};
const HelpPage database_help = {"DATABASE HELP SCREEN",
                                5,
                                20,
                                database_help_lines,
                                count(database_help_lines),
                                " Hit any key to return to database ",
                                24};
const HelpPage charge_help = {"CHARGE CALCULATOR HELP SCREEN",
                              5,
                              20,
                              charge_help_lines,
                              count(charge_help_lines),
                              " Hit any key to return to charge calculator",
                              25};

void draw_page(const HelpPage& page) {
  set_background(red);
  clear_screen();
  draw_framed_lines(2, {page.title}, blue);
  for (int i = 0; i < page.line_count; ++i) {
    set_text_colour(yellow);
    set_text_position(7 + i, page.label_column);
    write_text(page.lines[i].label);
    set_text_colour(white);
    set_text_position(7 + i, page.description_column);
    write_text(page.lines[i].description);
  }
  write_line(page.bottom_line, page.bottom_row, 1, blue, grey);
}

// The page cannot be dismissed in its first second; a key typed then ends it
// as soon as the pause is over.
void show_page(const HelpPage& page) {
  draw_page(page);
  pause_seconds(1);
  read_char();
  set_background(blue);
}
}  // namespace

void show_menu_help() {
  show_page(menu_help);
  set_text_colour(white);
}

void show_database_help() {
  show_page(database_help);
}

void show_charge_help() {
  show_page(charge_help);
}
