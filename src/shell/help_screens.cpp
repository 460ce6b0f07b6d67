// The main menu's help page: one line for each command letter.
#include "shell/help_screens.h"

#include "screen/colours.h"
#include "screen/help_page.h"
#include "screen/screen_kit.h"

namespace {

// Holds the main menu's help page as constant data and shows it when asked. The command lines feed
// the page description, and show_menu_help passes that description to show_help, then selects the
// body colours. Nothing here reads a key or runs a command, so a letter added to the menu needs
// its line added here by hand.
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
    {"N  -------", "Show, change, print or true the range card of the working load."},
    {"Q/ESC ----", "Quit KORDAX II."},
};

// Ties the heading, the command lines and the closing prompt into the one value show_help takes;
// it refers to menu_help_lines, so it has to stay below that array.
const HelpPage menu_help = {"BALLISTICS TABLE HELP SCREEN",         4, 16, menu_help_lines,
                            " Hit any key to return to KORDAX II ", 25};
}  // namespace

void show_menu_help(Display& display) {
  show_help(display, menu_help);
  // Comes after the page, so that whatever the caller draws next starts from the body colours and
  // not from those the help page used last.
  set_colours(display, colour_roles::body);
}
