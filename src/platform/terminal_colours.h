// How the PC's colours reach the terminal: through its palette, as the PC's own red,
// green and blue, or not at all (NO_COLOR, where reverse video marks what colour would
// single out); the look of each cell, and the bytes that change one look into another.
#pragma once

#include <array>
#include <string>

// The PC's sixteen colours as 0xRRGGBB.
inline constexpr std::array<unsigned, 16> pc_rgb_values = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

enum class ColourNaming { palette, pc_rgb, none };

// KORDAX_COLOURS ("terminal" or "pc") decides where it is set; otherwise NO_COLOR (set and
// not empty) means none, and a terminal that says it takes 24-bit colour (COLORTERM
// "truecolor" or "24bit", or its description) gets the PC's own values.
ColourNaming choose_colour_naming(const char* kordax_colours, const char* no_color,
                                  const char* colorterm, bool described_as_direct_colour);

// How many colours the terminal's palette gives the program: 16, 8 or none.
enum class PaletteSize { none, eight, sixteen };

enum LookAttribute : unsigned {
  look_bold = 1,
  look_blink = 2,
  look_reverse = 4,
  look_alternate_characters = 8,
};

constexpr int default_colour = -1;

// What the terminal is asked to show a cell in: attributes, and a PC text colour (0-15)
// and background (0-7), or the terminal's default.
struct TerminalLook {
  unsigned attributes = 0;
  int foreground = default_colour;
  int background = default_colour;

  bool operator==(const TerminalLook&) const = default;
};

// The look of a PC colour (16 and up blink) and background. In colours, from the palette
// or the PC values; without colours, by the role the colour pair plays, where
// ground_is_black tells whether the screen around is black (the graph) or not.
TerminalLook look_of(int colour, int background, char32_t character, ColourNaming naming,
                     PaletteSize palette, bool ground_is_black);

struct AttributeSequence {
  unsigned attribute = 0;
  std::string on;
};

// The terminal's colour and attribute sequences ("" where it has none).
struct LookSequences {
  std::array<std::string, 16> foreground;
  std::array<std::string, 8> background;
  std::string reset;            // every attribute and colour off
  std::string default_colours;  // the terminal's own colours back, attributes kept
  std::array<AttributeSequence, 4> attributes;
  std::string alternate_characters_off;
};

// Reads the terminal's colour and attribute sequences; once the terminal is set up.
void prepare_look_sequences(LookSequences& sequences, ColourNaming naming);
// Appends the bytes that turn the terminal's look from one into another (from unknown:
// from_known false); colours and attributes that stay are not sent again.
void append_look_change(const LookSequences& sequences, std::string& bytes,
                        const TerminalLook& from, bool from_known, const TerminalLook& to);
