// How colours are named to the terminal: the choice from the environment, the look of
// each colour pair in every naming (reverse video without colours), and the bytes
// between two looks, where only what changes is sent.
#include "platform/terminal_colours.h"

#include <curses.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <term.h>
#include <unistd.h>

#include <string>

#include "screen/colours.h"

namespace {
// One row of the choice: the three strings stand for the values of environment variables, and a
// null pointer means the variable is not set. That differs from an empty string, which has a row
// of its own for NO_COLOR.
struct NamingCase {
  const char* name;
  const char* kordax_colours;
  const char* no_color;
  const char* colorterm;
  bool direct_colour;
  ColourNaming expected;
};

// The rows pin the order of precedence. A known setting wins over the other signs, so "terminal"
// gives the palette even with truecolor and direct colour. An unknown one such as "neon" is passed
// over and NO_COLOR decides, giving none. An empty NO_COLOR counts as not set.
const NamingCase naming_cases[] = {
    {"nothing said", nullptr, nullptr, nullptr, false, ColourNaming::palette},
    {"COLORTERM truecolor", nullptr, nullptr, "truecolor", false, ColourNaming::pc_rgb},
    {"COLORTERM 24bit", nullptr, nullptr, "24bit", false, ColourNaming::pc_rgb},
    {"COLORTERM of something else", nullptr, nullptr, "yes", false, ColourNaming::palette},
    {"described as direct colour", nullptr, nullptr, nullptr, true, ColourNaming::pc_rgb},
    {"terminal over 24 bits", "terminal", nullptr, "truecolor", true, ColourNaming::palette},
    {"pc without a sign of 24 bits", "pc", nullptr, nullptr, false, ColourNaming::pc_rgb},
    {"NO_COLOR over 24 bits", nullptr, "1", "truecolor", true, ColourNaming::none},
    {"an empty NO_COLOR", nullptr, "", nullptr, false, ColourNaming::palette},
    {"pc over NO_COLOR", "pc", "1", nullptr, false, ColourNaming::pc_rgb},
    {"terminal over NO_COLOR", "terminal", "1", nullptr, false, ColourNaming::palette},
    {"an unknown KORDAX_COLOURS", "neon", "1", nullptr, false, ColourNaming::none},
};

TEST(ColourNamingChoice, FollowsTheSettingThenNoColorThenTheTerminal) {
  for (const NamingCase& c : naming_cases) {
    EXPECT_EQ(choose_colour_naming(c.kordax_colours, c.no_color, c.colorterm, c.direct_colour),
              c.expected)
        << c.name;
  }
}

// One cell as the PC screen holds it, with what the terminal offers and the look that should come
// out. The background may be above 7 and the colour may be a blinking one, so look_of has to split
// them up.
struct LookCase {
  const char* name;
  int colour, background;
  char32_t character;
  ColourNaming naming;
  PaletteSize palette;
  // Grey on black is reversed for the active field, where this is false, and plain for the graph's
  // ground, where it is true.
  bool ground_is_black;
  TerminalLook expected;
};

// No attributes and the terminal's own colours: going here from white on blue sends 39;49, the
// codes for the default foreground and background.
constexpr TerminalLook plain{};
constexpr TerminalLook reversed{look_reverse, default_colour, default_colour};

// With a palette of eight, brightness has to travel as bold: light red becomes red with look_bold.
// A background of 15 keeps its low three bits, 15 & 7 = 7, which is grey. Without colours the pair
// and the character decide together: cyan on blue is reversed for the digit '1' but plain for the
// block '▀', which is a drawn letter of the title. Blinking survives NO_COLOR because it is an
// attribute, not a colour.
const LookCase look_cases[] = {
    {"sixteen colours as they are",
     light_cyan,
     blue,
     U'x',
     ColourNaming::palette,
     PaletteSize::sixteen,
     false,
     {0, light_cyan, blue}},
    {"blinking",
     blinking_yellow,
     blue,
     U'x',
     ColourNaming::palette,
     PaletteSize::sixteen,
     false,
     {look_blink, yellow, blue}},
    {"a background above 7 is its low bits",
     white,
     15,
     U'x',
     ColourNaming::pc_rgb,
     PaletteSize::none,
     false,
     {0, white, grey}},
    {"eight colours: bright is bold",
     light_red,
     grey,
     U'x',
     ColourNaming::palette,
     PaletteSize::eight,
     false,
     {look_bold, red, grey}},
    {"eight colours: grey on black is named, not the default colours",
     grey,
     black,
     U'x',
     ColourNaming::palette,
     PaletteSize::eight,
     false,
     {0, grey, black}},
    {"eight colours: white on black is it bold",
     white,
     black,
     U'x',
     ColourNaming::palette,
     PaletteSize::eight,
     false,
     {look_bold, grey, black}},
    {"no palette: grey boxes reversed", black, grey, U'x', ColourNaming::palette, PaletteSize::none,
     false, reversed},
    {"NO_COLOR: the negative path", cyan, blue, U'1', ColourNaming::none, PaletteSize::sixteen,
     false, reversed},
    {"NO_COLOR: a positive path", white, blue, U'1', ColourNaming::none, PaletteSize::sixteen,
     false, plain},
    {"NO_COLOR: a menu's hot letter", light_red, grey, U'E', ColourNaming::none,
     PaletteSize::sixteen, false, reversed},
    {"NO_COLOR: the rest of the menu", black, grey, U'n', ColourNaming::none, PaletteSize::sixteen,
     false, plain},
    {"NO_COLOR: the active field", grey, black, U'5', ColourNaming::none, PaletteSize::sixteen,
     false, reversed},
    {"NO_COLOR: a button", white, black, U'<', ColourNaming::none, PaletteSize::sixteen, false,
     reversed},
    {"NO_COLOR: a button's hot letter", light_red, black, U'P', ColourNaming::none,
     PaletteSize::sixteen, false, plain},
    {"NO_COLOR: the graph's ground", grey, black, U' ', ColourNaming::none, PaletteSize::sixteen,
     true, plain},
    {"NO_COLOR: a shadow's block", black, blue, U'█', ColourNaming::none, PaletteSize::sixteen,
     false, plain},
    {"NO_COLOR: the title's cyan letters", cyan, blue, U'▀', ColourNaming::none,
     PaletteSize::sixteen, false, plain},
    {"NO_COLOR: a blinking marker",
     blinking_yellow,
     blue,
     U'<',
     ColourNaming::none,
     PaletteSize::sixteen,
     false,
     {look_blink, default_colour, default_colour}},
};

// The three parts of a look are compared one by one, so a failure tells which part of which row is
// wrong.
TEST(CellLook, OfEachColourPairInEachNaming) {
  for (const LookCase& c : look_cases) {
    TerminalLook look =
        look_of(c.colour, c.background, c.character, c.naming, c.palette, c.ground_is_black);
    EXPECT_EQ(look.attributes, c.expected.attributes) << c.name;
    EXPECT_EQ(look.foreground, c.expected.foreground) << c.name;
    EXPECT_EQ(look.background, c.expected.background) << c.name;
  }
}

// The sequences of an xterm with 256 colours, read from its description.
class LookChange : public ::testing::Test {
 protected:
  // Runs once for the whole suite: setupterm makes the loaded description the current one, and the
  // tests share it until TearDownTestSuite frees it.
  static void SetUpTestSuite() {
    int null_device = open("/dev/null", O_WRONLY);
    int error = 0;
    // With a pointer for the error, setupterm returns a failure code; with a null one it would
    // print a message and end the whole test program.
    ASSERT_EQ(setupterm("xterm-256color", null_device, &error), OK);
    close(null_device);
  }
  static void TearDownTestSuite() { del_curterm(cur_term); }

  // Gives the bytes that take a terminal from one look to another. When from_known is false, the
  // old look cannot be relied on, so the result starts with a full reset even if the two looks are
  // equal. The sequences are prepared anew on each call, so no call depends on the naming used
  // before it.
  static std::string change(ColourNaming naming, const TerminalLook& from, bool from_known,
                            const TerminalLook& to) {
    LookSequences sequences;
    prepare_look_sequences(sequences, naming);
    std::string bytes;
    append_look_change(sequences, bytes, from, from_known, to);
    return bytes;
  }
};

TEST_F(LookChange, SendsOnlyWhatChangesJoinedInOneSequence) {
  // White on blue is the starting look for most of the checks here. A step to yellow on grey
  // changes both colours and gives 93 and 47 in one sequence, while a step to cyan on blue names
  // the foreground alone. Equal looks give no bytes.
  const TerminalLook white_on_blue{0, white, blue};
  const TerminalLook palette = white_on_blue;
  EXPECT_EQ(change(ColourNaming::palette, palette, true, {0, cyan, blue}), "\033[36m");
  EXPECT_EQ(change(ColourNaming::palette, palette, true, {0, white, grey}), "\033[47m");
  EXPECT_EQ(change(ColourNaming::palette, palette, true, {0, yellow, grey}), "\033[93;47m");
  EXPECT_EQ(change(ColourNaming::palette, palette, true, palette), "");
  EXPECT_EQ(change(ColourNaming::palette, palette, true, {look_blink, white, blue}), "\033[5m");
  // Turning an attribute off resets everything, and the colours come again.
  EXPECT_EQ(change(ColourNaming::palette, {look_blink, white, blue}, true, palette),
            "\033(B\033[m\033[97;44m");
  // The old look is unknown here, so the reset comes first and both colours are named, although
  // nothing is said to have changed.
  EXPECT_EQ(change(ColourNaming::palette, {}, false, palette), "\033(B\033[m\033[97;44m");
  EXPECT_EQ(change(ColourNaming::palette, palette, true, plain), "\033[39;49m");
}

// In this naming a colour is sent as 38;2 or 48;2 followed by its red, green and blue values.
// Brown is 170, 85, 0, with half the green of a dark yellow, and black is spelled out as 0;0;0 and
// not left to the terminal's default.
TEST_F(LookChange, NamesThePcColoursByTheirOwnValues) {
  EXPECT_EQ(change(ColourNaming::pc_rgb, {0, white, blue}, true, {0, cyan, blue}),
            "\033[38;2;0;170;170m");
  EXPECT_EQ(change(ColourNaming::pc_rgb, {0, white, blue}, true, {0, light_red, grey}),
            "\033[38;2;255;85;85;48;2;170;170;170m");
  EXPECT_EQ(change(ColourNaming::pc_rgb, {0, white, blue}, true, {0, brown, black}),
            "\033[38;2;170;85;0;48;2;0;0;0m");
}

// Leaving reverse video takes the full reset, as leaving blinking does, but no colours follow it
// because both looks use the default ones.
TEST_F(LookChange, WithoutColoursSendsOnlyAttributes) {
  EXPECT_EQ(change(ColourNaming::none, plain, true, reversed), "\033[7m");
  EXPECT_EQ(change(ColourNaming::none, reversed, true, plain), "\033(B\033[m");
}
}  // namespace
