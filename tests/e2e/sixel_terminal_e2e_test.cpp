// The Graphs command in a real sixel terminal: xterm as a VT340 under Xvfb, driven
// with xdotool, read from screenshots. G shows the graph as pixels filling the text
// area with the captions over them; a key brings the main table back with no image left.
#include <gtest/gtest.h>

#include <string>

#include "e2e/x_terminal.h"

namespace {
// xterm's 10 x 20 font: the 640 x 350 canvas becomes 800 x 500 pixels.
const char* const xterm_options =
    "-ti vt340 -fn 10x20 -b 0 -bw 0 -geometry 80x25+0+0 -xrm 'XTerm*cursorBlink: false'";

// Sixel palette entries come back from percent: 255 stays, 170 is 171, 85 is 84.
constexpr Rgb sixel_red{170, 0, 0}, sixel_light_red{255, 85, 85}, sixel_yellow{255, 255, 85},
    sixel_white{255, 255, 255}, black_pixel{0, 0, 0};

bool main_table_shown(const Screenshot& shot) {
  Rgb pixel = shot.at(5, 250);  // the main screen's blue left of the table
  return pixel.blue > 150 && pixel.red < 60 && pixel.green < 60;
}

TEST(SixelTerminalEndToEnd, GraphFillsTheTextAreaWithPixelsAndLeavesNoImageBehind) {
  std::string missing;
  if (!x_tools_found(missing)) {
    GTEST_SKIP() << missing << " is not installed (scripts/dependencies.sh installs it)";
  }
  ScratchFolder folder;
  copy_file(source_file("examples/start.up"), folder.file("start.up"));
  XTerminal terminal(folder, xterm_options);
  ASSERT_TRUE(terminal.started);
  ASSERT_TRUE(terminal.wait_for_display()) << file_bytes(folder.file("xvfb.log"));
  terminal.type("space");
  ASSERT_TRUE(terminal.wait_until(main_table_shown)) << "no main table";

  terminal.type("g");
  // The zero line of the sample load, at canvas (256, 90), the banner on the last row
  // and the "Zero" caption, text written after the image: then xterm has drawn the
  // whole graph (under load it may show the image before the captions over it).
  ASSERT_TRUE(terminal.wait_until([](const Screenshot& shot) {
    return near(shot.at(320, 129), sixel_light_red) &&
           shot.count_near(290, 480, 500, 500, Rgb{0, 205, 205}) > 50 &&
           shot.count_near(260, 260, 410, 280, Rgb{255, 255, 0}) > 100;
  })) << "no graph image";
  const Screenshot& graph = terminal.shot;
  EXPECT_TRUE(near(graph.at(480, 108), sixel_white));  // the path at 300 yards
  EXPECT_TRUE(near(graph.at(433, 57), sixel_yellow));  // the point-blank line
  EXPECT_TRUE(near(graph.at(799, 86), sixel_red));     // the sight line's far end
  EXPECT_TRUE(near(graph.at(319, 129), black_pixel));
  EXPECT_TRUE(near(graph.at(0, 87), sixel_white));  // the frame at the left edge
  // "Zero: 200 yards" in row 14 from column 27 is text over the image: glyphs in
  // yellow on black, and no zero line through its cells.
  EXPECT_GT(graph.count_near(260, 260, 410, 280, Rgb{255, 255, 0}), 100);
  EXPECT_EQ(graph.count_near(260, 260, 410, 280, sixel_light_red), 0);
  EXPECT_TRUE(near(graph.at(320, 259), sixel_light_red));

  terminal.type("x");
  // xterm repaints row by row: the table counts as back once no pixel of the image is
  // left, and a pixel that never goes fails the wait.
  ASSERT_TRUE(terminal.wait_until([](const Screenshot& shot) {
    if (!main_table_shown(shot)) return false;
    for (const Rgb& colour : {sixel_light_red, sixel_yellow, sixel_red}) {
      if (shot.count_near(0, 0, 800, 500, colour) != 0) return false;
    }
    return true;
  })) << "image pixels left behind after the graph";
  terminal.type("q");
}
}  // namespace
