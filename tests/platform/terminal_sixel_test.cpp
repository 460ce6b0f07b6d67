// The sixel image written for the graph of the sample load, read back with a small
// decoder of its own: the picture of the terminal's text area, pixel for pixel, in the
// PC colours, with the caption cells left black for the text written over them; and
// the same picture as an image of the kitty graphics protocol.
#include "platform/terminal_sixel.h"

#include <curses.h>
#include <gtest/gtest.h>
#if KORDAX_TEST_PNG
#include <png.h>
#endif

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "calculators/trajectory_graph.h"
#include "engine/engine_loads.h"
#include "platform/terminal_cells.h"
#include "screen/graph_canvas.h"
#include "screen/keys.h"
#include "support/test_folder.h"

namespace {
constexpr int red = 4, light_red = 12, yellow = 14, white = 15;
// xterm's cells with its 10 x 20 font: the canvas grows 1.25 times across, 1.43 down.
constexpr int cell_width = 10, cell_height = 20;
constexpr uint8_t unpainted = 255;
// How the captions name their colours.
const std::string yellow_on_black = "\033(B\033[m\033[93;40m";

// What a sixel terminal makes of the image: its declared size, the colour of each
// pixel (unpainted where no sixel set it) and its palette.
struct DecodedImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  std::vector<int> palette = std::vector<int>(3 * 16, -1);  // red, green, blue
  bool outside = false;                                     // a sixel beyond the declared size
  int colour(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

int number_at(const std::string& sixel, std::size_t& i) {
  int value = 0;
  while (i < sixel.size() && std::isdigit(static_cast<unsigned char>(sixel[i]))) {
    value = value * 10 + (sixel[i++] - '0');
  }
  return value;
}

void paint_sixel(DecodedImage& image, int x, int band, int bits, int colour) {
  for (int bit = 0; bit < 6; ++bit) {
    if ((bits & 1 << bit) == 0) continue;
    int y = 6 * band + bit;
    if (x >= image.width || y >= image.height) {
      image.outside = true;
    } else {
      image.pixels[static_cast<std::size_t>(y) * image.width + x] = static_cast<uint8_t>(colour);
    }
  }
}

DecodedImage decoded_sixel(const std::string& written) {
  DecodedImage image;
  std::size_t start = written.find("\033P");
  std::size_t end = written.find("\033\\", start);
  if (start == std::string::npos || end == std::string::npos) return image;
  std::string sixel = written.substr(0, end);
  std::size_t i = sixel.find('q', start) + 1;
  int x = 0, band = 0, colour = 0;
  while (i < sixel.size()) {
    char c = sixel[i++];
    if (c == '"') {
      int values[4] = {};
      for (int& value : values) {
        value = number_at(sixel, i);
        if (i < sixel.size() && sixel[i] == ';') ++i;
      }
      image.width = values[2];
      image.height = values[3];
      image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, unpainted);
    } else if (c == '#') {
      colour = number_at(sixel, i);
      if (i < sixel.size() && sixel[i] == ';') {
        ++i;
        number_at(sixel, i);  // 2: red, green, blue in percent
        for (int part = 0; part < 3; ++part) {
          ++i;
          image.palette[3 * colour + part] =
              static_cast<int>(std::lround(number_at(sixel, i) * 255 / 100.0));
        }
      }
    } else if (c == '!') {
      int count = number_at(sixel, i);
      int bits = sixel[i++] - '?';
      for (int n = 0; n < count; ++n) paint_sixel(image, x++, band, bits, colour);
    } else if (c == '$') {
      x = 0;
    } else if (c == '-') {
      x = 0;
      ++band;
    } else if (c >= '?' && c <= '~') {
      paint_sixel(image, x++, band, c - '?', colour);
    }
  }
  return image;
}

// The cell layer's looks for an xterm with 256 colours and its palette (none of the
// user's colour settings), which the captions over the image take.
class XtermCellLooks {
 public:
  XtermCellLooks() {
    for (const char* name : {"COLORTERM", "NO_COLOR", "KORDAX_COLOURS"}) unsetenv(name);
    terminal = newterm("xterm-256color", display, keyboard);
    if (terminal != nullptr) prepare_cell_looks(*shown);
  }
  ~XtermCellLooks() {
    if (terminal != nullptr) {
      endwin();
      delscreen(terminal);
    }
    std::fclose(display);
    std::fclose(keyboard);
  }
  XtermCellLooks(const XtermCellLooks&) = delete;
  XtermCellLooks& operator=(const XtermCellLooks&) = delete;
  const TerminalDescription& description() const { return shown->description; }

 private:
  std::unique_ptr<TerminalDisplay> shown = std::make_unique<TerminalDisplay>();
  FILE* display = std::fopen("/dev/null", "w");
  FILE* keyboard = std::fopen("/dev/null", "r");
  SCREEN* terminal = nullptr;
};

class SixelGraphTest : public ScreenTest {
 protected:
  XtermCellLooks looks;
  // The graph of the sample load on a console whose 80 x 25 cells are 10 x 20 pixels:
  // the screen it showed.
  TextScreen graph_screen() {
    prepare_load(current_load, sample_texts);
    keyboard.shows_pixels = true;
    keyboard.area_of_pixels = PixelArea{80 * cell_width, 25 * cell_height};
    keyboard.type(keys::enter);
    show_graph(display, current_load, graph_canvas);
    return keyboard.shown.back();
  }
  std::string written_for(int terminal_rows) {
    TextScreen screen = graph_screen();
    const GraphPicture& picture = graph_canvas.picture;
    return sixel_presentation(PixelImage{picture.pixels.data(), picture.width, picture.height},
                              terminal_rows, screen, looks.description());
  }
};

TEST_F(SixelGraphTest, DecodedImageIsThePictureInThePcColours) {
  DecodedImage image = decoded_sixel(written_for(25));
  // On exactly 25 lines the image leaves out the last line, where the terminal would scroll.
  ASSERT_EQ(image.width, 800);
  ASSERT_EQ(image.height, 480);
  EXPECT_FALSE(image.outside);
  // The palette goes in percent: 170 comes back as 171, 85 as 84.
  constexpr int pc_levels[16][3] = {{0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
                                    {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
                                    {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
                                    {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};
  for (int colour = 0; colour < 16; ++colour) {
    for (int part = 0; part < 3; ++part) {
      EXPECT_NEAR(image.palette[3 * colour + part], pc_levels[colour][part], 1) << colour;
    }
  }
  // Every pixel is painted, black ones too, exactly as the picture has it.
  std::vector<uint8_t> picture = graph_canvas.picture.pixels;
  picture.resize(800 * 480);
  EXPECT_TRUE(image.pixels == picture);

  // Canvas (256, 90) on the zero line, (384, 76) on the path at 300 yards, (346, 40)
  // on the point-blank line, (639, 60) at the end of the sight line.
  EXPECT_EQ(image.colour(320, 129), light_red);
  EXPECT_EQ(image.colour(319, 129), 0);
  EXPECT_EQ(image.colour(321, 129), 0);
  EXPECT_EQ(image.colour(480, 108), white);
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
  // At the top left in sixel display mode, which is left before the captions.
  EXPECT_EQ(written.rfind("\0337\033[1;1H\033[?80h\033P", 0), 0u);
  EXPECT_EQ(written.find("\033[?80l", image_end), image_end + 2);
  // A caption goes out whole, its blanks in its colours too: the terminal's black behind
  // its words may not be the picture's. Blanks over the drawing (the curves between "PATH"
  // and "PBR:") are left out.
  const std::string cyan_on_black = "\033(B\033[m\033[36;40m";
  for (const std::string& text :
       {"\033[14;27H" + yellow_on_black + "Zero: 200 yards\033",
        "\033[10;38H" + yellow_on_black + "PBR: 271 yards\033",
        "\033[25;26H" + cyan_on_black + "<<  Hit any key to return  >>\033",
        "\033[2;10H" + cyan_on_black + "Range lines @  50 yards", std::string("PATH\033[10;38H")}) {
    EXPECT_NE(written.find(text, image_end), std::string::npos) << text.substr(1);
  }
  EXPECT_EQ(written.substr(written.size() - 6), "\033[0m\0338");
}

TEST_F(SixelGraphTest, TerminalTallerThan25LinesGetsTheWholeTextArea) {
  DecodedImage image = decoded_sixel(written_for(30));
  EXPECT_EQ(image.width, 800);
  EXPECT_EQ(image.height, 500);
  EXPECT_FALSE(image.outside);
}
// The kitty image's pieces: the keys of the first, whether more follow, the data.
struct KittyPiece {
  std::string keys, data;
};

std::vector<KittyPiece> kitty_pieces(const std::string& written) {
  std::vector<KittyPiece> pieces;
  for (std::size_t start = written.find("\033_G"); start != std::string::npos;
       start = written.find("\033_G", start + 1)) {
    std::size_t end = written.find("\033\\", start);
    std::string command = written.substr(start + 3, end - start - 3);
    std::size_t semicolon = command.find(';');
    pieces.push_back({command.substr(0, semicolon),
                      semicolon == std::string::npos ? "" : command.substr(semicolon + 1)});
  }
  return pieces;
}

std::vector<uint8_t> base64_decoded(const std::string& text) {
  const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<uint8_t> bytes;
  uint32_t group = 0;
  int bits = 0;
  for (char c : text) {
    if (c == '=') break;
    group = group << 6 | static_cast<uint32_t>(digits.find(c));
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<uint8_t>(group >> bits & 0xFF));
    }
  }
  return bytes;
}

// The image's red, green and blue bytes as libpng reads the PNG back; empty when it
// cannot, or the PNG is not width x height.
std::vector<uint8_t> png_decoded(const std::vector<uint8_t>& png, unsigned width, unsigned height) {
  std::vector<uint8_t> rgb;
#if KORDAX_TEST_PNG
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0) return {};
  image.format = PNG_FORMAT_RGB;
  if (image.width != width || image.height != height) {
    png_image_free(&image);
    return {};
  }
  rgb.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) rgb.clear();
#else
  (void)png;
  (void)width;
  (void)height;
#endif
  return rgb;
}

TEST_F(SixelGraphTest, KittyImageIsThePictureAsAPngUnderTheCaptions) {
#if !KORDAX_TEST_PNG
  GTEST_SKIP() << "libpng-dev is not installed (scripts/dependencies.sh installs it)";
#endif
  TextScreen screen = graph_screen();
  const GraphPicture& picture = graph_canvas.picture;
  std::string written =
      kitty_presentation(PixelImage{picture.pixels.data(), picture.width, picture.height}, screen,
                         looks.description());
  std::vector<KittyPiece> pieces = kitty_pieces(written);
  ASSERT_GE(pieces.size(), 3u);
  // The image shown before goes first; the new one is placed quietly at the top left
  // without moving the cursor, under the text, all 25 rows of it (nothing scrolls).
  EXPECT_EQ(written.rfind("\0337\033[1;1H\033_Ga=d,d=I,", 0), 0u);
  EXPECT_EQ(pieces[1].keys, "a=T,f=100,i=7157,q=2,C=1,z=-1,m=1");
  std::string data;
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    if (i > 1) {
      EXPECT_EQ(pieces[i].keys, i + 1 == pieces.size() ? "m=0" : "m=1");
    }
    EXPECT_LE(pieces[i].data.size(), 4096u);
    data += pieces[i].data;
  }
  std::vector<uint8_t> rgb = png_decoded(base64_decoded(data), 800, 500);
  ASSERT_EQ(rgb.size(), 800u * 500 * 3);
  const uint8_t pc_rgb[16][3] = {{0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
                                 {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
                                 {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
                                 {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};
  int wrong = 0;
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    const uint8_t* wanted = pc_rgb[picture.pixels[i]];
    wrong += rgb[3 * i] != wanted[0] || rgb[3 * i + 1] != wanted[1] || rgb[3 * i + 2] != wanted[2];
  }
  EXPECT_EQ(wrong, 0);
  std::size_t image_end = written.rfind("\033\\");
  EXPECT_NE(written.find("\033[14;27H" + yellow_on_black + "Zero:", image_end), std::string::npos);
  EXPECT_EQ(written.substr(written.size() - 6), "\033[0m\0338");
}
}  // namespace
