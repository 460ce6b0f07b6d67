// The sixteen PC text colours by name (backgrounds take the first eight), and every
// pair of them the screens show, named once by what it is for.
#pragma once

#include <cstdint>

// The colours as the cells hold them; a text colour plus 16 blinks.
enum PcColour : uint8_t {
  black,
  blue,
  green,
  cyan,
  red,
  magenta,
  brown,
  grey,
  dark_grey,
  light_blue,
  light_green,
  light_cyan,
  light_red,
  light_magenta,
  yellow,
  white,
  blinking_yellow = yellow + 16,
};

// A text colour on a background.
struct ColourPair {
  PcColour text;
  PcColour background;

  bool operator==(const ColourPair&) const = default;
};

// What each colour pair shown on the screens is for; the screens name the role rather
// than its two colours.
namespace colour_roles {
// On the blue of the screens.
inline constexpr ColourPair body{white, blue};          // a screen's own text
inline constexpr ColourPair highlight{yellow, blue};    // labels, values and lines set apart
inline constexpr ColourPair heading{cyan, blue};        // table headings and questions
inline constexpr ColourPair caption{light_red, blue};   // captions, hints and letters that choose
inline constexpr ColourPair prompt{light_green, blue};  // the table file's question
inline constexpr ColourPair hint{yellow, blue};         // the hint line at a screen's foot
inline constexpr ColourPair notice{light_cyan, blue};   // what a command just did
// The blinking mark beside the field being edited, and ERROR beside a refused value.
inline constexpr ColourPair field_mark{blinking_yellow, blue};
// Grey on blue: the title's panel and what it leaves, the working load's form labels.
inline constexpr ColourPair dim{grey, blue};
// Black on blue: the charge menu's choices, and the blocks that blacken a field.
inline constexpr ColourPair dark_text{black, blue};
inline constexpr ColourPair table_row{white, blue};         // a main-table row
inline constexpr ColourPair negative_path_row{cyan, blue};  // one whose path is below zero

// The grey boxes.
inline constexpr ColourPair box_frame{yellow, grey};  // the frame of a grey box
inline constexpr ColourPair box_text{red, grey};      // titles and text in a grey box
inline constexpr ColourPair box_note{blue, grey};     // lists, results and help titles in one
inline constexpr ColourPair box_warning{blinking_yellow, grey};  // the warning of an editor
inline constexpr ColourPair menu_word{black, grey};        // a word of a menu, a line of choices
inline constexpr ColourPair menu_letter{light_red, grey};  // the letter that chooses one
inline constexpr ColourPair refusal{white, red};           // why a form refuses a value

// Black grounds.
inline constexpr ColourPair key_choice{white, black};      // "<<Print>>", "<<Yes>>", input
inline constexpr ColourPair key_letter{light_red, black};  // the letter that chooses it
// Yellow on black: a field typed in yellow, and the frame shown while calculating.
inline constexpr ColourPair field_typed{yellow, black};
// The PC's plain grey on black: start-up messages, the system command and the fields
// of the older forms.
inline constexpr ColourPair plain{grey, black};
inline constexpr ColourPair plain_message{white, black};  // a last word on the plain screen

// The help pages, on red.
inline constexpr ColourPair help_page{white, red};
inline constexpr ColourPair help_label{yellow, red};

// The title.
inline constexpr ColourPair title_surround{grey, grey};
inline constexpr ColourPair title_shadow{grey, black};
inline constexpr ColourPair title_letters{cyan, blue};

// The graph's ground: what a cell without text or lit pixels shows.
inline constexpr ColourPair graph_ground{grey, black};
}  // namespace colour_roles

// What each colour drawn on the trajectory graph is for.
namespace graph_roles {
inline constexpr PcColour frame = white;           // the box, the line between the plots
inline constexpr PcColour reference_line = red;    // the line of sight, the line of no drift
inline constexpr PcColour grid = dark_grey;        // the range, drop and drift lines
inline constexpr PcColour zero_line = light_red;   // at the zero range
inline constexpr PcColour path_curve = white;      // the path, and the drift to the right
inline constexpr PcColour drop_curve = yellow;     // the drop, and the drift to the left
inline constexpr PcColour legend_of_white = grey;  // the legend's line of a white curve
inline constexpr PcColour label = white;           // PATH, DROP, LEFT, RIGHT and the title
inline constexpr PcColour caption = yellow;  // the zero and point-blank captions, the PBR line
inline constexpr PcColour scale = cyan;      // the spacing of the lines, the banner
}  // namespace graph_roles
