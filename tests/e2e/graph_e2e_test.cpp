// The Graphs command in a real terminal that shows no sixel images, or with
// KORDAX_GRAPHICS=text: G shows the trajectory graph as Braille cells with its
// captions, and a key brings the main table back.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "e2e/sample_load_run.h"

namespace {
constexpr int cyan = 3, light_red = 12, yellow = 14, white = 15, black = 0, blue = 1;

struct StoredField {
  std::size_t offset;
  std::size_t bytes;
  const char* text;
};

// The sample .308 load with a step of 25 yards, as start.up stores it.
constexpr StoredField step_25_load[] = {
    {0, 3, "24"},     {3, 3, "24"},
    {6, 6, "0    "},  {12, 4, "59 "},
    {16, 6, "29.53"}, {22, 3, "10"},
    {25, 4, "90 "},   {29, 3, "0 "},
    {32, 4, "25 "},   {36, 30, ".308 Winchester              "},
    {66, 5, "2800"},  {71, 5, ".308"},
    {76, 5, ".418"},  {81, 4, "150"},
    {85, 5, "1.5 "},  {90, 4, "200"},
};

void write_start_up(const std::string& path) {
  std::string image(94, '\0');
  for (const StoredField& field : step_25_load) {
    image.replace(field.offset, std::string(field.text).size(), field.text);
  }
  std::ofstream(path, std::ios::binary) << image;
}

class GraphEndToEnd : public SampleLoadRun, public ::testing::WithParamInterface<const char*> {};

INSTANTIATE_TEST_SUITE_P(BrailleGraph, GraphEndToEnd,
                         ::testing::Values("KORDAX_GRAPHICS=", "KORDAX_GRAPHICS=text"));

TEST_P(GraphEndToEnd, GraphShowsCurvesAndCaptionsThenReturnsToTheTable) {
  write_start_up(folder.file("start.up"));
  ASSERT_TRUE(start_at_main_table({GetParam()})) << terminal.picture();

  terminal.send("g");
  ASSERT_TRUE(terminal.wait_until([&] {
    return terminal.text_at(1, 28, 25) == "PATH, DROP and WIND DRIFT";
  })) << terminal.picture();
  EXPECT_EQ(terminal.text_at(2, 10, 23), "Range lines @  25 yards");
  EXPECT_EQ(terminal.text_colour(2, 10), cyan);
  EXPECT_EQ(terminal.text_at(14, 59, 15), "Zero: 200 yards");
  EXPECT_EQ(terminal.text_colour(14, 59), yellow);
  EXPECT_EQ(terminal.background(14, 59), black);
  EXPECT_EQ(terminal.text_at(10, 10, 4), "PATH");
  EXPECT_EQ(terminal.text_colour(10, 10), white);
  EXPECT_EQ(terminal.text_at(23, 10, 5), "RIGHT");
  EXPECT_EQ(terminal.text_at(25, 24, 33), "  <<  Hit any key to return  >>  ");
  // The zero line at x 512 fills the left dots of column 65; a drop grid line crosses it.
  EXPECT_EQ(terminal.character(8, 65), U'⡏');
  EXPECT_EQ(terminal.text_colour(8, 65), light_red);
  EXPECT_EQ(terminal.background(8, 65), black);
  EXPECT_EQ(terminal.character(3, 1), U'⡀');
  EXPECT_EQ(terminal.text_colour(3, 1), white);

  terminal.send("x");
  ASSERT_TRUE(terminal.wait_until([&] {
    return terminal.row_text(7).find("RANGE") != std::string::npos;
  })) << terminal.picture();
  EXPECT_EQ(terminal.background(14, 59), blue);
}
}  // namespace

namespace {
using GraphWithoutColours = SampleLoadRun;

// The legend's DROP line is dashed like the drop (gaps in columns 3 and 6), PATH's solid.
TEST_F(GraphWithoutColours, NoColorTellsTheCurvesByTheirLineStyles) {
  ASSERT_TRUE(start_at_main_table({"NO_COLOR=1"})) << terminal.picture();
  terminal.send("g");
  ASSERT_TRUE(terminal.wait_until([&] { return terminal.text_at(12, 10, 4) == "DROP"; }))
      << terminal.picture();
  for (int column = 2; column <= 8; ++column) {
    bool gap = column == 3 || column == 6;
    EXPECT_NE(terminal.character(10, column), U' ') << terminal.picture();
    EXPECT_EQ(terminal.character(12, column) == U' ', gap) << column << terminal.picture();
  }
}

using GraphAsSixelImage = SampleLoadRun;

// mlterm shows its cursor again after a sixel image drawn in sixel display mode: the
// image is followed by the cursor's hiding.
TEST_F(GraphAsSixelImage, TheCursorIsHiddenAgainAfterTheImage) {
  ASSERT_TRUE(start_at_main_table({"KORDAX_GRAPHICS=sixel"})) << terminal.picture();
  terminal.send("g");
  ASSERT_TRUE(shows(25, "Hit any key to return")) << terminal.picture();
  const std::string& received = terminal.received();
  std::size_t image = received.rfind("\033P0;1;0q");
  ASSERT_NE(image, std::string::npos);
  std::size_t hidden = received.find("\033[?25l", image);
  EXPECT_NE(hidden, std::string::npos);
  EXPECT_EQ(received.find("\033[?25h", image), std::string::npos);
}

using GraphInAsciiLocale = SampleLoadRun;

TEST_F(GraphInAsciiLocale, LocaleWithoutBrailleShowsTheCurvesInAscii) {
  write_start_up(folder.file("start.up"));
  ASSERT_TRUE(start_at_main_table({"LC_ALL=C"})) << terminal.picture();
  terminal.send("g");
  ASSERT_TRUE(terminal.wait_until([&] {
    return terminal.text_at(1, 28, 25) == "PATH, DROP and WIND DRIFT";
  })) << terminal.picture();
  int unknown = 0, curve_dots = 0;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      char32_t c = terminal.character(row, column);
      unknown += c == U'?';
      bool dots = c == U'.' || c == U'\'' || c == U':' || c == U'+' || c == U'#';
      curve_dots += dots && terminal.text_colour(row, column) == white;
    }
  }
  EXPECT_EQ(unknown, 0) << terminal.picture();
  EXPECT_GT(curve_dots, 40) << terminal.picture();
  EXPECT_EQ(terminal.character(8, 65), U'+');  // the zero line and a grid line: five dots
  EXPECT_EQ(terminal.text_colour(8, 65), light_red);
}
}  // namespace

namespace {
int braille_cells(const PtyTerminal& terminal) {
  int cells = 0;
  for (int row = 3; row <= 23; ++row) {
    for (int column = 1; column <= 80; ++column) {
      char32_t character = terminal.character(row, column);
      if (character >= 0x2800 && character <= 0x28FF) ++cells;
    }
  }
  return cells;
}

bool shows_graph_captions(const PtyTerminal& terminal) {
  return terminal.text_at(1, 28, 25) == "PATH, DROP and WIND DRIFT" &&
         row_holds(terminal, 25, "Hit any key to return");
}
}  // namespace

// Over a link of 150 ms each way to a sixel terminal that answers only after five
// seconds, the first graph has Braille; the answers are taken when they come, even
// while no one waits for them, and the next graph shows pixels.
TEST(GraphOverASlowLink, TheGraphAfterTheLateAnswersShowsPixels) {
  ScratchFolder folder;
  write_start_up(folder.file("start.up"));
  PtyTerminal terminal;
  auto started = std::chrono::steady_clock::now();
  terminal.start({folder.path(), {"150", "5000", KORDAX_BINARY}, {}, KORDAX_SLOW_LINK});
  ASSERT_TRUE(reach_main_table(terminal)) << terminal.picture();
  terminal.send("g");
  ASSERT_TRUE(terminal.wait_until([&] { return shows_graph_captions(terminal); }))
      << terminal.picture();
  constexpr auto answers_come = std::chrono::milliseconds(5300);
  ASSERT_LT(std::chrono::steady_clock::now() - started, answers_come)
      << "the first graph came after the answers";
  EXPECT_GT(braille_cells(terminal), 0) << terminal.picture();

  terminal.wait_until([&] { return std::chrono::steady_clock::now() - started > answers_come; });
  ASSERT_TRUE(terminal.press(" "));
  ASSERT_TRUE(shows_main_table(terminal)) << terminal.picture();
  terminal.send("g");
  ASSERT_TRUE(terminal.wait_until([&] { return shows_graph_captions(terminal); }))
      << terminal.picture();
  terminal.wait_until([] { return false; }, 1000);
  EXPECT_EQ(braille_cells(terminal), 0) << terminal.picture();
  EXPECT_TRUE(shows_graph_captions(terminal)) << terminal.picture();
  ASSERT_TRUE(terminal.press(" "));
  ASSERT_TRUE(shows_main_table(terminal)) << terminal.picture();
  terminal.send("q");
  EXPECT_EQ(terminal.wait_for_exit(), 0);
}
