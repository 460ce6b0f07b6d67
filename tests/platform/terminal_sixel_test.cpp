// The sixel image written for the graph of the sample load, decoded with libsixel:
// the canvas scaled to the terminal's text area, pixel for pixel, in the PC colours,
// with the caption cells left black for the text written over them.
#include "platform/terminal_sixel.h"

#include <gtest/gtest.h>
#include <sixel.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "calculators/trajectory_graph.h"
#include "engine/engine_loads.h"
#include "screen/graph_canvas.h"
#include "screen/keys.h"
#include "support/test_folder.h"

namespace {
constexpr int red = 4, light_red = 12, yellow = 14, white = 15;
// xterm's cells with its 10 x 20 font: the canvas grows 1.25 times across, 1.43 down.
constexpr int cell_width = 10, cell_height = 20;

struct DecodedImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  std::vector<uint8_t> palette;  // red, green, blue
  int colour(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

DecodedImage decoded_sixel(const std::string& written) {
  DecodedImage image;
  std::size_t start = written.find("\033P");
  std::size_t end = written.find("\033\\", start);
  if (start == std::string::npos || end == std::string::npos) return image;
  std::string sixel = written.substr(start, end + 2 - start);
  unsigned char* pixels = nullptr;
  unsigned char* palette = nullptr;
  int colours = 0;
  SIXELSTATUS status = sixel_decode_raw(reinterpret_cast<unsigned char*>(sixel.data()),
                                        static_cast<int>(sixel.size()), &pixels, &image.width,
                                        &image.height, &palette, &colours, nullptr);
  if (SIXEL_SUCCEEDED(status)) {
    image.pixels.assign(pixels, pixels + static_cast<std::size_t>(image.width) * image.height);
    image.palette.assign(palette, palette + 3 * colours);
  }
  std::free(pixels);
  std::free(palette);
  return image;
}

class SixelGraphTest : public ScreenTest {
 protected:
  // The graph of the sample load on a console that shows pixels: the screen it showed.
  TextScreen graph_screen() {
    prepare_load(current_load, sample_texts);
    keyboard.shows_pixels = true;
    keyboard.type(keys::enter);
    show_graph(current_load, graph_canvas);
    return keyboard.shown.back();
  }
  std::string written_for(int terminal_rows) {
    return sixel_presentation(PixelImage{&graph_canvas.pixels[0][0], canvas_width, canvas_height},
                              cell_width, cell_height, terminal_rows, graph_screen());
  }
};

TEST_F(SixelGraphTest, DecodedImageIsTheScaledCanvasInThePcColours) {
  DecodedImage image = decoded_sixel(written_for(25));
  // On exactly 25 lines the image leaves out the last line, where the terminal would scroll.
  ASSERT_EQ(image.width, 800);
  ASSERT_EQ(image.height, 480);
  // The palette goes in percent: 170 comes back as 171, 85 as 84.
  constexpr int pc_levels[16][3] = {{0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
                                    {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
                                    {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
                                    {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};
  ASSERT_GE(image.palette.size(), 3u * 16);
  for (int colour = 0; colour < 16; ++colour) {
    for (int part = 0; part < 3; ++part) {
      EXPECT_NEAR(image.palette[3 * colour + part], pc_levels[colour][part], 1) << colour;
    }
  }
  std::vector<uint8_t> scaled =
      scaled_pixels(PixelImage{&graph_canvas.pixels[0][0], canvas_width, canvas_height}, 800, 500);
  scaled.resize(800 * 480);
  EXPECT_TRUE(image.pixels == scaled);

  // Canvas (256, 90) on the zero line, (384, 76) on the path at 300 yards, (346, 40)
  // on the point-blank line, (639, 60) at the end of the sight line.
  EXPECT_EQ(image.colour(320, 129), light_red);
  EXPECT_EQ(image.colour(319, 129), 0);
  EXPECT_EQ(image.colour(321, 129), 0);
  EXPECT_EQ(image.colour(480, 109), white);
  EXPECT_EQ(image.colour(479, 109), 0);
  EXPECT_EQ(image.colour(432, 57), yellow);
  EXPECT_EQ(image.colour(433, 57), yellow);
  EXPECT_EQ(image.colour(799, 86), red);
  // The zero line stops at the cells of its caption "Zero: 200 yards" (row 14, columns 27-41).
  for (int y = 260; y < 280; ++y) {
    for (int x = 260; x < 410; ++x) ASSERT_EQ(image.colour(x, y), 0) << x << "," << y;
  }
  EXPECT_EQ(image.colour(320, 259), light_red);
  EXPECT_EQ(image.colour(320, 280), light_red);
}

TEST_F(SixelGraphTest, CaptionsAreWrittenOverTheImageInTheirCellsAndColours) {
  std::string written = written_for(25);
  std::size_t image_end = written.find("\033\\");
  EXPECT_EQ(written.rfind("\0337\033[1;1H\033P", 0), 0u);
  // Blanks are left out: under the image they are black already.
  for (const char* text : {"\033[14;27H\033[0;93;40mZero:", "\033[14;33H\033[0;93;40m200",
                           "\033[10;38H\033[0;93;40mPBR:", "\033[25;30H\033[0;36;40mHit",
                           "\033[2;10H\033[0;36;40mRange"}) {
    EXPECT_NE(written.find(text, image_end), std::string::npos) << text + 1;
  }
  EXPECT_EQ(written.substr(written.size() - 6), "\033[0m\0338");
}

TEST_F(SixelGraphTest, TerminalTallerThan25LinesGetsTheWholeTextArea) {
  DecodedImage image = decoded_sixel(written_for(30));
  EXPECT_EQ(image.width, 800);
  EXPECT_EQ(image.height, 500);
}
}  // namespace
