// The program in xterm.js (the terminal of VS Code, JupyterLab and web SSH clients) with its
// image addon, in headless Chromium: the main screen's colours, the graph's pixels filling
// the text area under captions that read as one, and keys as xterm.js sends them.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/browser_terminal.h"
#include "e2e/sample_load_run.h"

namespace {
// xterm.js' own palette, and the terminal's background (VS Code's dark theme).
constexpr Rgb xtermjs_black{46, 52, 54}, xtermjs_blue{52, 101, 164}, xtermjs_cyan{6, 152, 154},
    xtermjs_red{204, 0, 0}, xtermjs_grey{211, 215, 207}, xtermjs_yellow{252, 233, 79},
    theme_background{30, 30, 30}, theme_foreground{255, 255, 255};
constexpr Rgb pc_blue{0, 0, 170}, pc_cyan{0, 170, 170}, pc_red{170, 0, 0}, pc_grey{170, 170, 170};
// The picture's colours as the sixel palette gives them back (170 is 171, 85 is 84).
constexpr Rgb sixel_red{170, 0, 0}, sixel_light_red{255, 85, 85}, sixel_yellow{255, 255, 85},
    sixel_white{255, 255, 255}, sixel_dark_grey{85, 85, 85};

// A cell's pixels, its edges left out (glyphs and neighbours do not reach there).
struct CellBox {
  int left, top, right, bottom;
};

CellBox cells(const TextArea& area, int row, int first_column, int last_column) {
  return {area.cell_left(first_column), area.cell_top(row), area.cell_right(last_column),
          area.cell_bottom(row)};
}

CellBox inside(const CellBox& box) {
  return {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
}

int count_in(const Screenshot& shot, const CellBox& box, const Rgb& colour) {
  return shot.count_near(box.left, box.top, box.right, box.bottom, colour);
}

int area_of(const CellBox& box) {
  return (box.right - box.left) * (box.bottom - box.top);
}

class XtermJs : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string missing = browser_terminal_missing();
    if (!missing.empty()) GTEST_SKIP() << missing;
    copy_file(source_file("examples/start.up"), folder.file("start.up"));
  }
  // The program started in xterm.js with the settings given, at its main table.
  bool at_main_table(const std::vector<std::string>& environment) {
    terminal = std::make_unique<BrowserTerminal>(folder, environment);
    if (!terminal->started) return false;
    // The sizes are the text area's: 80 cells of DejaVu Sans Mono at 14 px, 8.43 px each.
    if (terminal->text_area.width != 674 || terminal->text_area.height != 400) return false;
    return terminal->press("Space") && terminal->wait_for_text(25, "Select a function");
  }
  std::string failure() const { return terminal ? terminal->log() : ""; }

  ScratchFolder folder;
  std::unique_ptr<BrowserTerminal> terminal;
};

struct Setting {
  const char* name;
  std::vector<std::string> environment;
  Rgb blue, cyan, red, grey;
};

void PrintTo(const Setting& setting, std::ostream* out) {
  *out << setting.name;
}

const Setting colour_settings[] = {
    {"xterm.js' palette", {}, xtermjs_blue, xtermjs_cyan, xtermjs_red, xtermjs_grey},
    {"the PC's colours with COLORTERM", {"COLORTERM=truecolor"}, pc_blue, pc_cyan, pc_red, pc_grey},
};

class XtermJsColours : public XtermJs, public ::testing::WithParamInterface<Setting> {};

TEST_P(XtermJsColours, ShowTheMainScreenInTheColoursNamed) {
  ASSERT_TRUE(at_main_table(GetParam().environment)) << failure();
  const Setting& colours = GetParam();
  const TextArea& area = terminal->text_area;
  ASSERT_TRUE(terminal->wait_until([&](const Screenshot& shot) {
    return count_in(shot, inside(cells(area, 13, 1, 2)), colours.blue) ==
           area_of(inside(cells(area, 13, 1, 2)));
  })) << "no main table in the expected blue";
  const Screenshot& shot = terminal->shot;
  // "0" of row 8 at column 8 (below the line of sight, cyan) on blue.
  EXPECT_GT(count_in(shot, cells(area, 8, 8, 8), colours.cyan), 2);
  EXPECT_GT(count_in(shot, cells(area, 8, 8, 8), colours.blue), 50);
  // ".308" of the title in red on the box's grey, row 3 from column 21.
  EXPECT_GT(count_in(shot, cells(area, 3, 21, 24), colours.red), 6);
  EXPECT_GT(count_in(shot, cells(area, 3, 21, 24), colours.grey), 200);
}

INSTANTIATE_TEST_SUITE_P(EachSetting, XtermJsColours, ::testing::ValuesIn(colour_settings),
                         [](const ::testing::TestParamInfo<Setting>& setting) {
                           return test_name_of(setting.param.name);
                         });

struct GraphSetting {
  const char* name;
  std::vector<std::string> environment;
  Rgb caption_background, caption_text;
  bool in_colour;  // the lines in their colours; without, in white and their own styles
};

void PrintTo(const GraphSetting& setting, std::ostream* out) {
  *out << setting.name;
}

// Neither background behind the captions' words is the picture's black.
const GraphSetting graph_settings[] = {
    {"xterm.js' palette", {}, xtermjs_black, xtermjs_yellow, true},
    {"NO_COLOR", {"NO_COLOR=1"}, theme_background, theme_foreground, false},
};

class XtermJsGraph : public XtermJs, public ::testing::WithParamInterface<GraphSetting> {};

TEST_P(XtermJsGraph, FillsTheTextAreaUnderCaptionsThatReadAsOne) {
  ASSERT_TRUE(at_main_table(GetParam().environment)) << failure();
  const TextArea& area = terminal->text_area;
  // The canvas's 640 x 350 pixels stretched over the text area; a canvas pixel's centre.
  double across = area.width / 640.0, down = area.height / 350.0;
  auto x_of = [&](double canvas_x) {
    return area.left + static_cast<int>((canvas_x + 0.5) * across);
  };
  auto y_of = [&](double canvas_y) { return area.top + static_cast<int>((canvas_y + 0.5) * down); };
  // The last three pixel columns of the text area, where the drift line and the curves end.
  CellBox right_edge{area.left + area.width - 3, area.cell_top(3), area.left + area.width,
                     area.cell_bottom(23)};
  ASSERT_TRUE(terminal->press("g"));
  ASSERT_TRUE(terminal->wait_for_text(14, "Zero: 200 yards")) << failure();
  ASSERT_TRUE(terminal->wait_until([&](const Screenshot& shot) {
    return count_in(shot, right_edge, sixel_white) > 0;
  })) << "no graph image reaching the text area's right edge";
  const Screenshot& graph = terminal->shot;
  // The frame's left edge; the caption "Zero: 200 yards" in row 14 from column 27.
  EXPECT_TRUE(near(graph.at(area.left, y_of(175)), sixel_white));
  CellBox caption = cells(area, 14, 27, 41);
  EXPECT_GT(count_in(graph, caption, GetParam().caption_text), 30);
  if (GetParam().in_colour) {
    // The sight line (canvas row 60) to the right edge; the zero line (canvas x 256)
    // through row 13 but not through its caption; between "PATH" and "PBR:" in row 10
    // the curves and the grid show through.
    EXPECT_GT(
        count_in(graph,
                 {area.left + area.width - 3, y_of(60) - 2, area.left + area.width, y_of(60) + 3},
                 sixel_red),
        0);
    CellBox zero_line_above{x_of(256) - 2, area.cell_top(13) + 2, x_of(256) + 3,
                            area.cell_bottom(13) - 2};
    EXPECT_GT(count_in(graph, zero_line_above, sixel_light_red), 0);
    EXPECT_EQ(count_in(graph, caption, sixel_light_red), 0);
    CellBox between = cells(area, 10, 15, 37);
    EXPECT_GT(count_in(graph, between, sixel_white) + count_in(graph, between, sixel_yellow) +
                  count_in(graph, between, sixel_dark_grey),
              0);
  }
  // The blank after "Zero:" has the background of the words beside it, not the picture's
  // black: the caption reads as one piece.
  const Rgb& background = GetParam().caption_background;
  EXPECT_EQ(count_in(graph, inside(cells(area, 14, 32, 32)), background),
            area_of(inside(cells(area, 14, 32, 32))));
  EXPECT_TRUE(near(graph.at(area.cell_left(27) + 1, area.cell_top(14) + 1), background));

  ASSERT_TRUE(terminal->press("x"));
  ASSERT_TRUE(terminal->wait_for_text(25, "Select a function")) << failure();
  // The table counts as back once no pixel of the image is left (the plot's black
  // under its left half, the curves' colours); one that never goes fails the wait.
  CellBox whole = {area.left, area.top, area.left + area.width, area.top + area.height};
  ASSERT_TRUE(terminal->wait_until([&](const Screenshot& shot) {
    for (const Rgb& colour : {sixel_light_red, sixel_yellow, sixel_red}) {
      if (count_in(shot, whole, colour) != 0) return false;
    }
    return count_in(shot, cells(area, 5, 20, 60), Rgb{0, 0, 0}) == 0;
  })) << "image pixels left behind after the graph";
}

INSTANTIATE_TEST_SUITE_P(EachSetting, XtermJsGraph, ::testing::ValuesIn(graph_settings),
                         [](const ::testing::TestParamInfo<GraphSetting>& setting) {
                           return test_name_of(setting.param.name);
                         });

// F1, the arrows, a digit typed over a field, Enter and Esc, as xterm.js encodes them.
TEST_F(XtermJs, KeysReachTheHelpAndTheLoadEditor) {
  ASSERT_TRUE(at_main_table({})) << failure();
  ASSERT_TRUE(terminal->press("F1"));
  ASSERT_TRUE(terminal->wait_for_text(3, "BALLISTICS TABLE HELP SCREEN")) << failure();
  ASSERT_TRUE(terminal->press("x"));
  ASSERT_TRUE(terminal->wait_for_text(25, "Select a function"));

  ASSERT_TRUE(terminal->press("l"));
  ASSERT_TRUE(terminal->wait_for_text(3, "LOAD/RIFLE VARIABLES"));
  for (int field = 0; field < 8; ++field) ASSERT_TRUE(terminal->press("ArrowDown"));
  ASSERT_TRUE(terminal->wait_for_text(15, "-> .308 Winchester"));
  ASSERT_TRUE(terminal->press("ArrowUp"));
  ASSERT_TRUE(terminal->wait_for_text(14, "200    <-"));
  ASSERT_TRUE(terminal->press("3"));
  ASSERT_TRUE(terminal->wait_for_text(14, "300    <-"));
  ASSERT_TRUE(terminal->press("Enter"));
  ASSERT_TRUE(terminal->wait_for_text(15, "-> .308 Winchester"));
  ASSERT_TRUE(terminal->press("Escape"));
  ASSERT_TRUE(terminal->wait_for_text(25, "Select a function"));
  // Zeroed at 300 yards, the path crosses the line of sight there (row 14 of the table).
  EXPECT_NE(terminal->row_text(14).find("  300 "), std::string::npos) << terminal->row_text(14);
  EXPECT_NE(terminal->row_text(14).find(" 0.00 "), std::string::npos) << terminal->row_text(14);
}
}  // namespace
