// The main screen's colours in a real xterm whose palette is Konsole's Breeze scheme,
// set through its resources, read from screenshots: the PC's own colours where the
// terminal takes 24-bit colour, the palette's where the user keeps it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "e2e/sample_load_run.h"
#include "e2e/x_terminal.h"

namespace {
// The 10 x 20 font: cell (row, column) starts at pixel (10 (column - 1), 20 (row - 1)).
const std::string breeze_xterm_options =
    "-fn 10x20 -b 0 -bw 0 -geometry 80x25+0+0 -xrm 'XTerm*cursorBlink: false' "
    "-xrm 'XTerm*color1: #ed1515' -xrm 'XTerm*color4: #1d99f3' -xrm 'XTerm*color6: #1abc9c' "
    "-xrm 'XTerm*color7: #fcfcfc' -xrm 'XTerm*color9: #c0392b' -xrm 'XTerm*color11: #fdbc4b' "
    "-xrm 'XTerm*color15: #ffffff'";

struct Palette {
  Rgb blue, cyan, red, grey;
};
constexpr Palette pc{{0, 0, 170}, {0, 170, 170}, {170, 0, 0}, {170, 170, 170}};
constexpr Palette breeze{{29, 153, 243}, {26, 188, 156}, {237, 21, 21}, {252, 252, 252}};

struct Setting {
  const char* name;
  std::vector<std::string> environment;
  Palette expected;
};

void PrintTo(const Setting& setting, std::ostream* out) {
  *out << setting.name;
}

const Setting settings[] = {
    {"the palette where nothing says 24 bits", {"TERM=xterm-256color"}, breeze},
    {"the PC colours with COLORTERM", {"TERM=xterm-256color", "COLORTERM=truecolor"}, pc},
    {"the palette kept with KORDAX_COLOURS",
     {"TERM=xterm-256color", "COLORTERM=truecolor", "KORDAX_COLOURS=terminal"},
     breeze},
};

class XtermColours : public ::testing::TestWithParam<Setting> {};

TEST_P(XtermColours, ShowTheMainScreenInTheColoursNamed) {
  std::string missing;
  if (!x_tools_found(missing)) {
    GTEST_SKIP() << missing << " is not installed (scripts/dependencies.sh installs it)";
  }
  ScratchFolder folder;
  copy_file(source_file("examples/start.up"), folder.file("start.up"));
  XTerminal terminal(folder, breeze_xterm_options, GetParam().environment);
  ASSERT_TRUE(terminal.started);
  ASSERT_TRUE(terminal.wait_for_display()) << file_bytes(folder.file("xvfb.log"));
  terminal.type("space");
  const Palette& colours = GetParam().expected;
  // The blue left of the table, and the last row's text drawn: the screen is whole.
  ASSERT_TRUE(terminal.wait_until([&](const Screenshot& shot) {
    return near(shot.at(5, 250), colours.blue) &&
           shot.count_near(0, 480, 800, 500, colours.blue) > 0 &&
           shot.count_near(30, 480, 790, 500, colours.blue) < 15000;
  })) << "no main table in the expected blue";
  const Screenshot& shot = terminal.shot;
  // "0" of row 8 at column 8 (below the line of sight, cyan) on blue.
  EXPECT_GT(shot.count_near(70, 140, 80, 160, colours.cyan), 10);
  EXPECT_GT(shot.count_near(70, 140, 80, 160, colours.blue), 50);
  // ".308" of the title in red on the box's grey, row 3 from column 21.
  EXPECT_GT(shot.count_near(200, 40, 240, 60, colours.red), 20);
  EXPECT_GT(shot.count_near(200, 40, 240, 60, colours.grey), 300);
}

INSTANTIATE_TEST_SUITE_P(EachSetting, XtermColours, ::testing::ValuesIn(settings),
                         [](const ::testing::TestParamInfo<Setting>& setting) {
                           return test_name_of(setting.param.name);
                         });
}  // namespace
