// The colours of the cells as the terminal is told them: the choice between the
// terminal's palette, the PC's own colour values and no colours, the look of each PC
// colour pair under that choice, and the shortest sequences between two looks.
#include "platform/terminal_colours.h"

#include <curses.h>
#include <term.h>

#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/terminal_output.h"
#include "screen/colours.h"
#include "text/number_format.h"

namespace {
constexpr int any_colour = -1;

// Without colours, reverse video stands in for a colour that singles something out.
// The first rule that matches a text colour and background decides; rules on black
// apply only where the screen around is not black (the graph's ground is).
struct SinglingRule {
  int text;
  int background;
  bool reversed;
};
constexpr SinglingRule singling_rules[] = {
    {cyan, blue, true},         // rows below the line of sight, headings in cyan
    {light_red, grey, true},    // the hot letters of menus
    {light_red, black, false},  // the hot letters of buttons, which are reversed themselves
    {any_colour, black, true},  // the active field, input areas, buttons and banners
    {any_colour, any_colour, false},
};

// Block elements draw shapes (the title's letters, shadows, input areas): reversed they
// would turn into holes, so they keep the plain look.
bool is_block_element(char32_t character) {
  return character >= U'\u2580' && character <= U'\u259F';
}

bool rule_matches(const SinglingRule& rule, int text, int background, bool ground_is_black) {
  if (rule.background == black && ground_is_black) return false;
  return (rule.text == any_colour || rule.text == text) &&
         (rule.background == any_colour || rule.background == background);
}

TerminalLook look_without_colours(int text, int background, char32_t character,
                                  bool ground_is_black) {
  TerminalLook look;
  if (is_block_element(character)) return look;
  for (const SinglingRule& rule : singling_rules) {
    if (rule_matches(rule, text, background, ground_is_black)) {
      if (rule.reversed) look.attributes |= look_reverse;
      break;
    }
  }
  return look;
}

// On eight colours bright is bold. Grey on black is named as every other pair is: the
// terminal's default colours need not be grey on black.
TerminalLook look_in_palette(int text, int background, PaletteSize palette) {
  TerminalLook look;
  if (palette == PaletteSize::sixteen) return {0, text, background};
  if (text & 8) look.attributes |= look_bold;
  if (palette == PaletteSize::eight) {
    look.foreground = text & 7;
    look.background = background;
  } else if (background == grey) {
    look.attributes |= look_reverse;  // no colours: the grey boxes stand out reversed
  }
  return look;
}

// A capability's bytes with its padding dealt with; "" where the terminal has none.
std::string sequence_of(const char* name) {
  return captured_capability(terminal_capability(name));
}

// The PC numbers its colours blue-green-red, the terminal red-green-blue.
int terminal_colour(int pc_colour) {
  return (pc_colour & 10) | (pc_colour & 1) << 2 | (pc_colour & 4) >> 2;
}

// A terminal described with direct colour takes the numbers of its colour capabilities
// as 24-bit values, so its palette is reached by the standard sequences instead.
std::string palette_sequence(const char* ansi_capability, const char* pc_capability, int pc_colour,
                             int layer) {
  if (tigetflag("RGB") > 0) {
    int colour = terminal_colour(pc_colour);
    return format_text("\033[%dm", (colour & 8 ? layer + 60 : layer) + (colour & 7));
  }
  if (ansi_capability != nullptr) {
    return captured_capability(tiparm(ansi_capability, terminal_colour(pc_colour)));
  }
  if (pc_capability != nullptr) return captured_capability(tiparm(pc_capability, pc_colour));
  return "";
}

std::string rgb_sequence(int layer, int pc_colour) {
  unsigned rgb = pc_rgb_values[static_cast<std::size_t>(pc_colour)];
  return format_text("\033[%d;2;%u;%u;%um", layer, rgb >> 16, rgb >> 8 & 0xFF, rgb & 0xFF);
}

// True for a sequence "ESC [ parameters m", which can be joined with others into one;
// its parameters are then set.
bool select_graphic_parameters(std::string_view sequence, std::string_view& parameters) {
  if (sequence.size() < 3 || sequence.substr(0, 2) != "\033[" || sequence.back() != 'm') {
    return false;
  }
  parameters = sequence.substr(2, sequence.size() - 3);
  return parameters.find_first_not_of("0123456789;:") == std::string_view::npos;
}

// Appends the pieces, joining neighbouring "ESC [ ... m" into one sequence.
void append_joined(std::string& bytes, const std::vector<std::string_view>& pieces) {
  std::string joined;
  auto close_joined = [&] {
    if (joined.empty()) return;
    bytes += "\033[" + joined + "m";
    joined.clear();
  };
  for (std::string_view piece : pieces) {
    std::string_view parameters;
    if (!select_graphic_parameters(piece, parameters)) {
      close_joined();
      bytes += piece;
      continue;
    }
    if (!joined.empty()) joined += ';';
    joined += parameters.empty() ? std::string_view("0") : parameters;
  }
  close_joined();
}
}  // namespace

ColourNaming choose_colour_naming(const char* kordax_colours, const char* no_color,
                                  const char* colorterm, bool described_as_direct_colour) {
  if (kordax_colours != nullptr && std::strcmp(kordax_colours, "pc") == 0) {
    return ColourNaming::pc_rgb;
  }
  if (kordax_colours != nullptr && std::strcmp(kordax_colours, "terminal") == 0) {
    return ColourNaming::palette;
  }
  if (no_color != nullptr && no_color[0] != '\0') return ColourNaming::none;
  bool says_24_bit = colorterm != nullptr && (std::strcmp(colorterm, "truecolor") == 0 ||
                                              std::strcmp(colorterm, "24bit") == 0);
  return says_24_bit || described_as_direct_colour ? ColourNaming::pc_rgb : ColourNaming::palette;
}

TerminalLook look_of(int colour, int background, char32_t character, ColourNaming naming,
                     PaletteSize palette, bool ground_is_black) {
  int text = colour & 15;
  background &= 7;
  TerminalLook look;
  switch (naming) {
    case ColourNaming::none:
      look = look_without_colours(text, background, character, ground_is_black);
      break;
    case ColourNaming::pc_rgb:
      look = {0, text, background};
      break;
    case ColourNaming::palette:
      look = look_in_palette(text, background, palette);
      break;
  }
  if (colour & 16) look.attributes |= look_blink;
  return look;
}

void prepare_look_sequences(LookSequences& sequences, ColourNaming naming) {
  const char* setaf = terminal_capability("setaf");
  const char* setab = terminal_capability("setab");
  const char* setf = terminal_capability("setf");
  const char* setb = terminal_capability("setb");
  for (int colour = 0; colour < 16; ++colour) {
    sequences.foreground[colour] = naming == ColourNaming::pc_rgb
                                       ? rgb_sequence(38, colour)
                                       : palette_sequence(setaf, setf, colour, 30);
    if (colour < 8) {
      sequences.background[colour] = naming == ColourNaming::pc_rgb
                                         ? rgb_sequence(48, colour)
                                         : palette_sequence(setab, setb, colour, 40);
    }
  }
  sequences.reset = sequence_of("sgr0");
  sequences.default_colours = sequence_of("op");
  sequences.attributes = {{{look_bold, sequence_of("bold")},
                           {look_blink, sequence_of("blink")},
                           {look_reverse, sequence_of("rev")},
                           {look_alternate_characters, sequence_of("smacs")}}};
  sequences.alternate_characters_off = sequence_of("rmacs");
}

void append_look_change(const LookSequences& sequences, std::string& bytes,
                        const TerminalLook& from, bool from_known, const TerminalLook& to) {
  std::vector<std::string_view> pieces;
  TerminalLook now = from;
  unsigned turned_off = now.attributes & ~to.attributes;
  if (from_known && (turned_off & look_alternate_characters)) {
    pieces.emplace_back(sequences.alternate_characters_off);
  }
  bool to_default = (to.foreground == default_colour && now.foreground != default_colour) ||
                    (to.background == default_colour && now.background != default_colour);
  if (!from_known || (turned_off & ~look_alternate_characters) != 0 ||
      (to_default && sequences.default_colours.empty())) {
    // The reset may or may not end the alternate characters: they are sent again.
    pieces.emplace_back(sequences.reset);
    now = TerminalLook{};
  } else if (to_default) {
    pieces.emplace_back(sequences.default_colours);
    now.foreground = now.background = default_colour;
  }
  for (const AttributeSequence& attribute : sequences.attributes) {
    if ((to.attributes & attribute.attribute) && !(now.attributes & attribute.attribute)) {
      pieces.emplace_back(attribute.on);
    }
  }
  if (to.foreground != now.foreground) {
    pieces.emplace_back(sequences.foreground[static_cast<std::size_t>(to.foreground)]);
  }
  if (to.background != now.background) {
    pieces.emplace_back(sequences.background[static_cast<std::size_t>(to.background)]);
  }
  append_joined(bytes, pieces);
}
