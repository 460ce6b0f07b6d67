// The two field help pages as data: one line a field, and the lines that say what
// the two barrel lengths are for.
#include "loads/form_help.h"

namespace {
// Labels have the 19 cells from column 3 to column 21 before the descriptions begin; a new label
// has to stay shorter than that.
constexpr int label_column = 3, description_column = 22, bottom_row = 25;
constexpr const char* bottom_line = " Hit any key to return to the field you were editing ";

// An empty label carries on the description of the line above, and a line with both texts empty
// sets the keys apart from the fields. The limits here are only text: the form's rows take theirs
// from altitude_accepted, pressure_accepted and step_distance_accepted, so a limit changed there
// must be changed here too.
constexpr HelpLine environment_lines[] = {
    {"Altitude", "feet above sea level; at most 15000, below 0 taken"},
    {"Air Temp", "degrees Fahrenheit (F)"},
    {"Air Pressure", "inches of mercury (inHg), 15.0 to 35.0: the pressure"},
    {"", "where you shoot (station pressure), not corrected to sea"},
    {"", "level; the hint gives the standard one for the altitude"},
    {"Wind Speed", "miles an hour (mph)"},
    {"Wind Angle", "degrees clockwise from the line of fire to where the"},
    {"", "wind comes from: 0 from the target, 90 from the right"},
    {"Up/Down hill", "degrees, a whole number; the sign does not matter"},
    {"Step Distance", "yards between the rows of the table, 1 to 101"},
    {"", ""},
    {"Keys", "Enter or Down: next field   Up: field above   Esc: leave"},
    {"", "Insert, Home, End, Left, Right, Backspace, Delete, Tab;"},
    {"", "Ctrl+U clears the field, Ctrl+K clears it from the cursor"},
};

// By the barrel rule in these lines, a velocity of 3000 ft/s is corrected by 15 + 2 x 5 = 25 ft/s
// an inch, so barrels two inches apart make 50 ft/s. The text repeats the rule by hand and has to
// follow the calculation.
constexpr HelpLine load_lines[] = {
    {"Muzzle Velocity", "feet a second (ft/s), a whole number, 100 and up: the"},
    {"", "velocity from the barrel length of the loading manual"},
    {"Bullet Diameter", "inches, .177 and up"},
    {"Ballistic Coeff.", "the bullet maker's G1 coefficient, .05 and up"},
    {"Bullet Weight", "grains (gr), 1.0 and up"},
    {"Barrel Length", "inches, a whole number other than 0: your rifle's barrel"},
    {"Manual Barrel", "inches, other than 0: the barrel the velocity above was"},
    {"", "measured in. The velocity is corrected for the difference:"},
    {"", "15 ft/s an inch at 2000 ft/s, 5 more each 500 ft/s faster,"},
    {"", "none below 2000. Make both equal when you measured the"},
    {"", "velocity with your own rifle"},
    {"Sight Height", "inches from the centre of the bore to that of the sight,"},
    {"", "above 0.1"},
    {"Zero Range", "yards at which the rifle is sighted in, other than 0"},
    {"Cartridge Name", "any text of up to 29 characters"},
    {"", ""},
    {"Keys", "Enter or Down: next field   Up: field above   Esc: leave"},
};
}  // namespace

// The values go in by position, and the two columns are both plain ints, so swapping them would
// still compile. The extern declarations in the header give these constants external linkage;
// without that include, const would keep them private to this source.
const HelpPage environment_field_help = {
    "ENVIRONMENT HELP SCREEN", label_column, description_column,
    environment_lines,         bottom_line,  bottom_row};
const HelpPage load_field_help = {"LOAD/RIFLE HELP SCREEN",
                                  label_column,
                                  description_column,
                                  load_lines,
                                  bottom_line,
                                  bottom_row};
