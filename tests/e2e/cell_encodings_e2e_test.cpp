// How the cells reach the terminal: the same cells through every terminal description
// and colour naming (repeat and erase controls, eight colours, the PC's own 24-bit
// colours) with every cell in colours it names, the exact PC colours where asked for, and
// NO_COLOR's default colours with reverse video where a colour singles something out.
#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "e2e/sample_load_run.h"

namespace {
// A terminal whose description has no repeat, erase-characters or back-colour-erase:
// the cells go out one by one, as they always have.
const std::vector<std::string> plain_terminal = {"TERM=tmux-256color"};

struct Encoding {
  const char* name;
  std::vector<std::string> environment;
};

void PrintTo(const Encoding& encoding, std::ostream* out) {
  *out << encoding.name;
}

const Encoding encodings[] = {
    {"xterm with repeat and erase", {}},
    {"eight colours", {"TERM=xterm"}},
    {"PC colours from COLORTERM", {"COLORTERM=truecolor"}},
    {"PC colours forced on a plain terminal", {"TERM=tmux-256color", "KORDAX_COLOURS=pc"}},
};

struct Step {
  std::string key;
  int row;  // where the screen the key leads to shows its text
  const char* text;
};

// Screens that redraw most cells, one field typed, and back to the changed table.
const Step tour[] = {
    {"x", 7, "RANGE    VELOC"},
    {"p", 7, "Initial Muzzle Velocity"},
    {sent_key::esc, 7, "RANGE    VELOC"},
    {"b", 3, "MAXIMUM POINT BLANK RANGE"},
    {sent_key::esc, 7, "RANGE    VELOC"},
    {"g", 25, "Hit any key"},
    {sent_key::esc, 7, "RANGE    VELOC"},
    {sent_key::function_key(1), 3, "BALLISTICS TABLE HELP SCREEN"},
    {"x", 7, "RANGE    VELOC"},
    {"e", 3, "ENVIRONMENTAL VARIABLES"},
    {sent_key::enter, 8, "59"},
    {"9", 8, "99"},
    {"5", 8, "95"},
    {sent_key::esc, 22, "Quit"},
};

// The first cell in which two terminals differ, as a line for a failure; "" when none does.
std::string first_difference(const PtyTerminal& a, const PtyTerminal& b) {
  auto describe = [](const PtyTerminal& terminal, int row, int column) {
    return "'" + terminal.text_at(row, column, 1) + "' colour " +
           std::to_string(terminal.text_colour(row, column)) + " on " +
           std::to_string(terminal.background(row, column)) +
           (terminal.blinks(row, column) ? " blinking" : "");
  };
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      std::string in_a = describe(a, row, column);
      std::string in_b = describe(b, row, column);
      if (in_a != in_b) {
        return "row " + std::to_string(row) + ", column " + std::to_string(column) + ": " + in_a +
               " against " + in_b;
      }
    }
  }
  return "";
}

// The first cell left in the terminal's default colours, which need not be the grey on
// black the screens are drawn in; "" when every cell names its colours.
std::string first_cell_in_default_colours(const PtyTerminal& terminal) {
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      if (terminal.in_default_colours(row, column)) {
        return "row " + std::to_string(row) + ", column " + std::to_string(column);
      }
    }
  }
  return "";
}

class CellEncoding : public ::testing::TestWithParam<Encoding> {
 protected:
  CellEncoding() {
    copy_file(source_file("examples/start.up"), folder.file("start.up"));
    copy_file(source_file("examples/start.up"), plain_folder.file("start.up"));
  }
  ScratchFolder folder, plain_folder;
};

// Both terminals are given each key and must show the same cells after it.
TEST_P(CellEncoding, ShowsTheCellsOfEveryScreenAsAPlainTerminalDoes) {
  std::vector<std::string> environment = GetParam().environment;
  environment.push_back("KORDAX_GRAPHICS=text");
  std::vector<std::string> plain_environment = plain_terminal;
  plain_environment.push_back("KORDAX_GRAPHICS=text");
  PtyTerminal terminal{{folder.path(), {}, environment}};
  PtyTerminal plain{{plain_folder.path(), {}, plain_environment}};
  ASSERT_TRUE(shows_title(terminal)) << terminal.picture();
  ASSERT_TRUE(shows_title(plain)) << plain.picture();
  EXPECT_EQ(first_difference(terminal, plain), "");
  EXPECT_EQ(first_cell_in_default_colours(terminal), "");
  for (const Step& step : tour) {
    terminal.send(step.key);
    plain.send(step.key);
    ASSERT_TRUE(shows(terminal, step.row, step.text)) << step.text << "\n" << terminal.picture();
    ASSERT_TRUE(shows(plain, step.row, step.text)) << step.text << "\n" << plain.picture();
    EXPECT_EQ(first_difference(terminal, plain), "") << "at " << step.text;
    EXPECT_EQ(first_cell_in_default_colours(terminal), "") << "at " << step.text;
  }
}

INSTANTIATE_TEST_SUITE_P(EachEncoding, CellEncoding, ::testing::ValuesIn(encodings),
                         [](const ::testing::TestParamInfo<Encoding>& encoding) {
                           return test_name_of(encoding.param.name);
                         });

// A repeat ("ESC [ n b") or an erase of characters ("ESC [ n X") in the program's output.
bool uses_repeat_or_erase(const std::string& bytes) {
  static const std::regex controls("\033\\[[0-9]+[bX]");
  return std::regex_search(bytes, controls);
}

using RepeatAndErase = SampleLoadRun;

TEST_F(RepeatAndErase, AreSentWhereTheTerminalsDescriptionHasThemAndNowhereElse) {
  ASSERT_TRUE(start_at_main_table()) << terminal.picture();
  EXPECT_TRUE(uses_repeat_or_erase(terminal.received()));
  PtyTerminal plain{{folder.path(), {}, plain_terminal}};
  ASSERT_TRUE(reach_main_table(plain)) << plain.picture();
  EXPECT_FALSE(uses_repeat_or_erase(plain.received()));
}

// tmux and GNU screen repeat only ASCII characters even when TERM names an xterm: there
// a box line goes out character by character, and blanks are still repeated.
TEST_F(RepeatAndErase, RepeatOnlyAsciiInsideAMultiplexer) {
  static const std::regex repeated_box_line("─\033\\[[0-9]+b");
  static const std::regex repeated_blank(" \033\\[[0-9]+b");
  ASSERT_TRUE(start_at_main_table()) << terminal.picture();
  EXPECT_TRUE(std::regex_search(terminal.received(), repeated_box_line));
  PtyTerminal in_tmux{{folder.path(), {}, {"TMUX=/tmp/tmux-0/default,1,0"}}};
  ASSERT_TRUE(reach_main_table(in_tmux)) << in_tmux.picture();
  EXPECT_FALSE(std::regex_search(in_tmux.received(), repeated_box_line));
  EXPECT_TRUE(std::regex_search(in_tmux.received(), repeated_blank));
  EXPECT_EQ(in_tmux.text_at(2, 18, 3), "┌──");
}

constexpr long pc_cyan = 0x00AAAA, pc_blue = 0x0000AA, pc_red = 0xAA0000, pc_grey = 0xAAAAAA,
               pc_light_red = 0xFF5555, pc_white = 0xFFFFFF;

struct Naming {
  const char* name;
  std::vector<std::string> environment;
  bool pc_values;
};

void PrintTo(const Naming& naming, std::ostream* out) {
  *out << naming.name;
}

const Naming namings[] = {
    {"COLORTERM truecolor", {"COLORTERM=truecolor"}, true},
    {"COLORTERM 24bit", {"COLORTERM=24bit"}, true},
    {"described as direct colour", {"TERM=xterm-direct"}, true},
    {"forced with pc", {"KORDAX_COLOURS=pc"}, true},
    {"pc over NO_COLOR", {"KORDAX_COLOURS=pc", "NO_COLOR=1"}, true},
    {"terminal keeps the palette", {"COLORTERM=truecolor", "KORDAX_COLOURS=terminal"}, false},
    {"no sign of 24 bits", {}, false},
};

class ColourNaming : public SampleLoadRun, public ::testing::WithParamInterface<Naming> {};

TEST_P(ColourNaming, GivesThePcValuesOrThePalettesColours) {
  ASSERT_TRUE(start_at_main_table(GetParam().environment)) << terminal.picture();
  struct Expected {
    int row, column;
    long text, background;
  };
  for (Expected cell : {Expected{8, 8, pc_cyan, pc_blue}, Expected{9, 8, pc_white, pc_blue},
                        Expected{3, 21, pc_red, pc_grey}, Expected{21, 6, pc_light_red, pc_grey}}) {
    long text = GetParam().pc_values ? cell.text : -1;
    long background = GetParam().pc_values ? cell.background : -1;
    EXPECT_EQ(terminal.text_rgb(cell.row, cell.column), text) << cell.row << "," << cell.column;
    EXPECT_EQ(terminal.background_rgb(cell.row, cell.column), background)
        << cell.row << "," << cell.column;
  }
  EXPECT_EQ(terminal.text_colour(8, 8), 3);  // cyan either way
  EXPECT_EQ(terminal.background(8, 8), 1);
}

INSTANTIATE_TEST_SUITE_P(EachSetting, ColourNaming, ::testing::ValuesIn(namings),
                         [](const ::testing::TestParamInfo<Naming>& naming) {
                           return test_name_of(naming.param.name);
                         });

class WithoutColours : public SampleLoadRun {
 protected:
  bool every_cell_in_default_colours() {
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        if (!terminal.in_default_colours(row, column)) return false;
      }
    }
    return true;
  }
};

TEST_F(WithoutColours, TheMainScreenReversesTheNegativePathAndTheHotLetters) {
  ASSERT_TRUE(start_at_main_table({"NO_COLOR=1"})) << terminal.picture();
  EXPECT_TRUE(every_cell_in_default_colours());
  struct Expected {
    int row, column;
    bool reversed;
  };
  for (Expected cell : {Expected{8, 8, true}, Expected{18, 8, true},  // path below the sight
                        Expected{9, 8, false}, Expected{12, 8, false}, Expected{21, 6, true},
                        Expected{22, 69, true},  // hot letters
                        Expected{21, 7, false}, Expected{3, 21, false},
                        Expected{3, 62, false}}) {  // the title box's shadow
    EXPECT_EQ(terminal.reversed(cell.row, cell.column), cell.reversed)
        << cell.row << "," << cell.column;
  }
}

TEST_F(WithoutColours, TheActiveFieldIsReversedAndTheGraphIsNot) {
  ASSERT_TRUE(start_at_main_table({"NO_COLOR=yes", "KORDAX_GRAPHICS=text"})) << terminal.picture();
  terminal.send("e");
  ASSERT_TRUE(shows(3, "ENVIRONMENTAL VARIABLES")) << terminal.picture();
  EXPECT_TRUE(every_cell_in_default_colours());
  EXPECT_TRUE(terminal.reversed(7, 48));   // the altitude, being edited
  EXPECT_FALSE(terminal.reversed(8, 48));  // the temperature
  EXPECT_TRUE(terminal.blinks(7, 55));     // its marker
  terminal.send(sent_key::esc);
  ASSERT_TRUE(shows_main_table()) << terminal.picture();
  terminal.send("g");
  ASSERT_TRUE(shows(25, "Hit any key")) << terminal.picture();
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      ASSERT_FALSE(terminal.reversed(row, column)) << row << "," << column << terminal.picture();
    }
  }
}

TEST_F(WithoutColours, AnEmptyNoColorLeavesTheColours) {
  ASSERT_TRUE(start_at_main_table({"NO_COLOR="})) << terminal.picture();
  EXPECT_FALSE(terminal.in_default_colours(8, 8));
  EXPECT_EQ(terminal.text_colour(8, 8), 3);
  EXPECT_FALSE(terminal.reversed(8, 8));
}
}  // namespace
