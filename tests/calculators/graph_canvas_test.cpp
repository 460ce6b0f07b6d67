// The graph canvas: lines, pixels and text cells, and their Braille presentation.
#include "screen/graph_canvas.h"

#include <gtest/gtest.h>

#include "screen/colours.h"
#include "screen/display.h"
#include "screen/text_screen.h"
#include "support/canvas_readings.h"
#include "support/recorded_screen.h"
#include "support/scripted_console.h"

namespace {

// Draws on a graph canvas and reads the result back as stored pixels, as the Braille character of
// each text cell and, when a picture size was given, as pixels of a finer picture. A cell is 8
// pixels wide and 14 high; pixels count from 0 and cells from 1, so pixel x 8 begins column 2.
// Drawing changes the canvas alone, and present_canvas has to run before display.screen is read.
// The last tests use clear_canvas to switch to line styles in place of colours.
class GraphCanvasTest : public ::testing::Test {
 protected:
  ScriptedConsole console;
  // Takes a reference to console, so it must be declared after it.
  Display display{console};
  GraphCanvas graph_canvas;
};

// x and y count from the top left of one cell; pattern is the Braille character expected when that
// pixel alone is lit.
struct DotCase {
  int x, y;
  char32_t pattern;
};

// Dot rows take 4, 3, 4 and 3 pixel rows of the 14-row cell.
constexpr DotCase dot_cases[] = {
    {0, 0, 0x2801}, {3, 3, 0x2801},  {4, 0, 0x2808},  {0, 4, 0x2802},  {7, 6, 0x2810},
    {0, 7, 0x2804}, {0, 10, 0x2804}, {0, 11, 0x2840}, {7, 11, 0x2880}, {7, 13, 0x2880},
};

TEST_F(GraphCanvasTest, EachPixelLightsTheDotOfItsSubBlock) {
  for (const DotCase& c : dot_cases) {
    // A fresh canvas for each case, or the dots of earlier cases would add to the pattern.
    graph_canvas = GraphCanvas{};
    // Adding 8 and 14 moves the pixel one cell right and down, to row 2, column 2, which leaves
    // cell 1, 1 to show that nothing spills over.
    canvas_pixel(graph_canvas, {c.x + 8, c.y + 14}, white);
    EXPECT_EQ(shown_character(graph_canvas, 2, 2), c.pattern) << "pixel " << c.x << "," << c.y;
    EXPECT_EQ(shown_character(graph_canvas, 1, 1), U' ');
  }
}

TEST_F(GraphCanvasTest, ALineAcrossTheCanvasShowsAsARowOfDots) {
  // The end point lies one past the last pixel, 639, and is clipped. Since 60 = 4 x 14 + 4, the
  // line falls in row 5 on the second dot row, whose two dots make 0x2812.
  canvas_line(graph_canvas, {0, 60}, {canvas_width, 60}, red);
  present_canvas(display, graph_canvas);
  for (int column = 1; column <= 80; ++column) {
    EXPECT_EQ(screen_cell(display.screen, 5, column).character, char32_t{0x2812}) << column;
    EXPECT_EQ(screen_cell(display.screen, 5, column).colour, red);
    EXPECT_EQ(screen_cell(display.screen, 5, column).background, 0);
  }
  EXPECT_EQ(screen_cell(display.screen, 4, 1).character, U' ');
  EXPECT_EQ(screen_cell(display.screen, 4, 1).background, 0);
  EXPECT_EQ(canvas_pixel_at(graph_canvas, 639, 60), red);
  EXPECT_EQ(canvas_pixel_at(graph_canvas, 640, 60), 0);
}

TEST_F(GraphCanvasTest, CurvesColourACellTheyShareWithGridLines) {
  canvas_line(graph_canvas, {0, 20}, {7, 20}, dark_grey);
  canvas_pixel(graph_canvas, {5, 25}, yellow);
  // The red line crosses the light red one later in the same cell, yet light red colours it, so
  // the last line drawn does not simply win.
  canvas_line(graph_canvas, {8, 0}, {8, 13}, light_red);
  canvas_line(graph_canvas, {8, 4}, {15, 4}, red);
  canvas_line(graph_canvas, {16, 0}, {23, 0}, grey);
  // One white pixel outweighs eight grey ones: the cell's colour does not follow the number of
  // pixels.
  canvas_pixel(graph_canvas, {16, 13}, white);
  present_canvas(display, graph_canvas);
  EXPECT_EQ(screen_cell(display.screen, 2, 1).colour, yellow);
  EXPECT_EQ(screen_cell(display.screen, 2, 1).character, char32_t{0x2800 | 0x02 | 0x10 | 0x80});
  EXPECT_EQ(screen_cell(display.screen, 1, 2).colour, light_red);
  EXPECT_EQ(screen_cell(display.screen, 1, 3).colour, white);
}

TEST_F(GraphCanvasTest, DiagonalLineIncludesBothEnds) {
  canvas_line(graph_canvas, {10, 13}, {13, 10}, white);
  for (int k = 0; k <= 3; ++k) EXPECT_EQ(canvas_pixel_at(graph_canvas, 10 + k, 13 - k), white);
  EXPECT_EQ(canvas_pixel_at(graph_canvas, 14, 9), 0);
  EXPECT_EQ(canvas_pixel_at(graph_canvas, 10, 12), 0);
}

TEST_F(GraphCanvasTest, TextBlanksItsCellsAndShowsOverPixelsDrawnLater) {
  canvas_line(graph_canvas, {0, 14}, {639, 14}, dark_grey);
  // Only Zer fits in columns 78 to 80 and the rest is cut off. Column 78 begins at pixel 77 x 8 =
  // 616, so the grey line is blanked from there and survives at 615.
  canvas_text(graph_canvas, {2, 78}, "Zero:", yellow);
  canvas_pixel(graph_canvas, {632, 20}, white);
  EXPECT_EQ(canvas_pixel_at(graph_canvas, 616, 14), 0);
  EXPECT_EQ(canvas_pixel_at(graph_canvas, 615, 14), dark_grey);
  EXPECT_EQ(canvas_pixel_at(graph_canvas, 632, 20), white);
  EXPECT_EQ(canvas_text_string(graph_canvas, 2, 77, 4), " Zer");
  present_canvas(display, graph_canvas);
  EXPECT_EQ(text_on(display.screen, 2, 77, 4), "⠉Zer");
  EXPECT_EQ(screen_cell(display.screen, 2, 78).colour, yellow);
  EXPECT_EQ(screen_cell(display.screen, 2, 80).character, U'r');
  EXPECT_EQ(screen_cell(display.screen, 2, 80).background, 0);
}
}  // namespace

namespace {
TEST_F(GraphCanvasTest, TextTakesOneCellForEachCharacter) {
  // Three characters but five bytes in UTF-8; counting bytes would push the é out of column 3.
  canvas_text(graph_canvas, {3, 1}, "9°é", yellow);
  EXPECT_EQ(canvas_text_at(graph_canvas, 3, 2).character, U'°');
  EXPECT_EQ(canvas_text_at(graph_canvas, 3, 3).character, U'é');
  EXPECT_EQ(canvas_text_at(graph_canvas, 3, 4).character, char32_t{0});
  EXPECT_EQ(canvas_text_string(graph_canvas, 3, 1, 4), "9°é ");
}
}  // namespace

// Lines on a canvas for a screen without colours, across at y = 4 (the second dot row)
// and up and down at x = 4 (the right dot column): the first ten cells along them.
struct StyledLineCase {
  PcColour colour;
  const char32_t* across;
  const char32_t* down;
};

// The pattern repeats every three cells for yellow, every two for dark grey and every five for
// both reds, so ten cells show each one at least twice. White and grey are both solid.
constexpr StyledLineCase styled_line_cases[] = {
    {white, U"⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒", U"⢸⢸⢸⢸⢸⢸⢸⢸⢸⢸"},  {grey, U"⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒", U"⢸⢸⢸⢸⢸⢸⢸⢸⢸⢸"},
    {yellow, U"⠒⠒ ⠒⠒ ⠒⠒ ⠒", U"⢸⢸ ⢸⢸ ⢸⢸ ⢸"}, {dark_grey, U"⠂ ⠂ ⠂ ⠂ ⠂ ", U"⠈ ⠈ ⠈ ⠈ ⠈ "},
    {red, U"⠒⠒ ⠂ ⠒⠒ ⠂ ", U"⢸⢸ ⠈ ⢸⢸ ⠈ "},    {light_red, U"⠒⠒ ⠂ ⠒⠒ ⠂ ", U"⢸⢸ ⠈ ⢸⢸ ⠈ "},
};

TEST_F(GraphCanvasTest, WithoutColoursEachColourHasItsLineStyle) {
  for (const StyledLineCase& c : styled_line_cases) {
    clear_canvas(graph_canvas, 0, 0, true);
    canvas_line(graph_canvas, {0, 4}, {8 * 20 - 1, 4}, c.colour);
    // x = 164 lies in column 21, beyond the line across, which ends at 159, so the two patterns
    // cannot mix.
    canvas_line(graph_canvas, {4 + 8 * 20, 0}, {4 + 8 * 20, canvas_height - 1}, c.colour);
    for (int cell = 0; cell < 10; ++cell) {
      EXPECT_EQ(shown_character(graph_canvas, 1, cell + 1), c.across[cell])
          << "colour " << c.colour << " across, cell " << cell + 1;
      EXPECT_EQ(shown_character(graph_canvas, cell + 1, 21), c.down[cell])
          << "colour " << c.colour << " down, cell " << cell + 1;
    }
    // Curve points follow the style along x as lines across do.
    clear_canvas(graph_canvas, 0, 0, true);
    for (int x = 0; x < 80; ++x) canvas_pixel(graph_canvas, {x, 4}, c.colour);
    for (int cell = 0; cell < 10; ++cell) {
      EXPECT_EQ(shown_character(graph_canvas, 1, cell + 1), c.across[cell])
          << "colour " << c.colour << " points, cell " << cell + 1;
    }
  }
  // Drawn white but for the grid, which stays behind the curves.
  EXPECT_EQ(canvas_pixel_at(graph_canvas, 0, 4), white);
  canvas_pixel(graph_canvas, {0, 20}, dark_grey);
  EXPECT_EQ(canvas_pixel_at(graph_canvas, 0, 20), dark_grey);
}

// At 1.5 picture pixels a canvas pixel, the gap of a yellow dash at canvas x 16 to 23
// covers picture columns 24 to 35 (those whose centres fall inside it).
TEST_F(GraphCanvasTest, WithoutColoursThePictureDrawsTheSameStyles) {
  clear_canvas(graph_canvas, 960, 525, true);
  canvas_line(graph_canvas, {0, 4}, {canvas_width - 1, 4}, yellow);
  CurvePen pen{yellow};
  // Curve points are given in canvas pixels: 100.3 x 1.5 = 150.45, hence picture row 150 below.
  // The line at canvas y 4 begins at picture row 6 in the same way.
  curve_to(graph_canvas, pen, 0, 100.3);
  curve_to(graph_canvas, pen, 60, 100.3);
  for (int x : {0, 23, 36, 59}) {
    EXPECT_EQ(picture_pixel_at(graph_canvas, x, 6), white) << x;
    EXPECT_EQ(picture_pixel_at(graph_canvas, x, 7), white) << x;
    EXPECT_EQ(picture_pixel_at(graph_canvas, x, 150), white) << x;
  }
  for (int x : {24, 30, 34}) {
    EXPECT_EQ(picture_pixel_at(graph_canvas, x, 6), 0) << x;
    EXPECT_EQ(picture_pixel_at(graph_canvas, x, 150), 0) << x;
  }
  EXPECT_EQ(picture_pixel_at(graph_canvas, 35, 6), 0);
}
