// The sixteen PC text colours by name (backgrounds take the first eight); a text
// colour plus 16 blinks.
#pragma once

inline constexpr int black = 0, blue = 1, green = 2, cyan = 3, red = 4, magenta = 5, brown = 6,
                     grey = 7, dark_grey = 8, light_blue = 9, light_green = 10, light_cyan = 11,
                     light_red = 12, light_magenta = 13, yellow = 14, white = 15;
inline constexpr int blinking_yellow = yellow + 16;

// A text colour on a background.
struct ColourPair {
  int text;
  int background;
};

// What each colour pair shown on the screens is for, named once; the screens name the
// role rather than its two colours.
namespace colour_roles {
inline constexpr ColourPair body{white, blue};             // a screen's own text
inline constexpr ColourPair box_frame{yellow, grey};       // the frame of a grey box
inline constexpr ColourPair box_text{red, grey};           // titles and text in a grey box
inline constexpr ColourPair key_choice{white, black};      // "<<Print>>", "<<Yes>>"
inline constexpr ColourPair key_letter{light_red, black};  // the letter that chooses it
// The blinking mark beside the field being edited, and ERROR beside a refused value.
inline constexpr ColourPair field_mark{blinking_yellow, blue};
inline constexpr ColourPair table_row{white, blue};         // a main-table row
inline constexpr ColourPair negative_path_row{cyan, blue};  // one whose path is below zero
inline constexpr ColourPair menu_word{black, grey};         // a word of a menu
inline constexpr ColourPair menu_letter{light_red, grey};   // the letter that chooses it
inline constexpr ColourPair hint{yellow, blue};             // the hint line at a screen's foot
inline constexpr ColourPair notice{light_cyan, blue};       // what a command just did
inline constexpr ColourPair refusal{white, red};            // why a form refuses a value
}  // namespace colour_roles
