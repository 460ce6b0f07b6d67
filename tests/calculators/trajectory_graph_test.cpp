// The Graphs command: what it draws on the canvas for known loads, what the screen
// shows while it waits, the pause before the key and the return to the text screen.
#include "calculators/trajectory_graph.h"

#include <gtest/gtest.h>

#include "engine/engine_loads.h"
#include "screen/graph_canvas.h"
#include "screen/keys.h"
#include "screen/text_screen.h"
#include "support/canvas_readings.h"
#include "support/recorded_screen.h"
#include "support/test_folder.h"

namespace {
constexpr int cyan = 3, red = 4, dark_grey = 8, light_red = 12, yellow = 14, white = 15;
constexpr int step_field = 8, zero_field = 15, velocity_field = 10, barrel_field = 0;

class TrajectoryGraphTest : public ScreenTest {
 protected:
  void graph_of(LoadTexts texts) {
    prepare_load(current_load, texts);
    keyboard.type(keys::enter);
    show_graph(display, current_load, graph_canvas);
  }
  static LoadTexts with_step_and_zero(const char* step, const char* zero) {
    LoadTexts texts = sample_texts;
    texts[step_field] = step;
    texts[zero_field] = zero;
    return texts;
  }
  int yellow_pixels_in_row(int y) {
    int count = 0;
    for (int x = 0; x < canvas_width; ++x) count += canvas_pixel_at(graph_canvas, x, y) == yellow;
    return count;
  }
};

TEST_F(TrajectoryGraphTest, FrameGridZeroLineAndCaptionsStandAtTheirPlaces) {
  graph_of(with_step_and_zero("25 ", "200"));

  for (int y : {40, 100, 181, 196, 320})
    EXPECT_EQ(canvas_pixel_at(graph_canvas, 512, y), light_red) << y;
  EXPECT_EQ(canvas_pixel_at(graph_canvas, 512, 39), 0);
  EXPECT_EQ(canvas_pixel_at(graph_canvas, 512, 321), 0);
  EXPECT_NE(canvas_pixel_at(graph_canvas, 511, 100), light_red);
  EXPECT_EQ(canvas_text_string(graph_canvas, 14, 59, 15), "Zero: 200 yards");
  EXPECT_EQ(canvas_text_at(graph_canvas, 14, 59).colour, yellow);
  EXPECT_EQ(canvas_text_at(graph_canvas, 14, 65).colour, yellow);

  struct Pixel {
    int x, y, colour;
  };
  const Pixel frame_and_grid[] = {
      {0, 40, white},        {0, 320, white},      {300, 202, white},     {639, 60, red},
      {639, 270, red},       {64, 300, dark_grey}, {64, 301, 0},          {128, 320, dark_grey},
      {127, 80, 0},          {128, 80, dark_grey}, {639, 200, dark_grey}, {300, 220, dark_grey},
      {300, 320, dark_grey}, {35, 133, 7},         {35, 160, yellow},     {35, 285, yellow},
      {35, 313, 7}};
  for (const Pixel& p : frame_and_grid) {
    EXPECT_EQ(canvas_pixel_at(graph_canvas, p.x, p.y), p.colour) << p.x << "," << p.y;
  }

  EXPECT_EQ(canvas_text_string(graph_canvas, 1, 28, 25), "PATH, DROP and WIND DRIFT");
  EXPECT_EQ(canvas_text_string(graph_canvas, 2, 10, 58),
            "Range lines @  25 yards       Drop lines @ 10\", drift @ 5\"");
  EXPECT_EQ(canvas_text_at(graph_canvas, 2, 25).colour, cyan);
  EXPECT_EQ(canvas_text_string(graph_canvas, 10, 10, 4), "PATH");
  EXPECT_EQ(canvas_text_string(graph_canvas, 12, 10, 4), "DROP");
  EXPECT_EQ(canvas_text_string(graph_canvas, 21, 10, 4), "LEFT");
  EXPECT_EQ(canvas_text_string(graph_canvas, 23, 10, 5), "RIGHT");
  EXPECT_EQ(canvas_text_string(graph_canvas, 25, 24, 33), "  <<  Hit any key to return  >>  ");
  EXPECT_EQ(canvas_text_at(graph_canvas, 25, 30).colour, cyan);
}

TEST_F(TrajectoryGraphTest, PathFlatterThanFiveInchesShowsNoPointBlankMarker) {
  graph_of(with_step_and_zero("25 ", "200"));
  EXPECT_EQ(yellow_pixels_in_row(50), 0);
  EXPECT_EQ(canvas_text_string(graph_canvas, 10, 1, 80).find("PBR"), std::string::npos);
}

TEST_F(TrajectoryGraphTest, CurvesAndPointBlankMarkerOfTheSampleLoad) {
  graph_of(sample_texts);
  // 300 yards: path -8.03, drop -23.65, drift 7.57 inches.
  EXPECT_EQ(canvas_pixel_at(graph_canvas, 384, 76), white);
  EXPECT_EQ(canvas_pixel_at(graph_canvas, 384, 107), yellow);
  EXPECT_EQ(canvas_pixel_at(graph_canvas, 384, 284), white);
  EXPECT_EQ(canvas_pixel_at(graph_canvas, 384, 256), yellow);
  // The path first falls below -5 inches at 272 yards.
  EXPECT_EQ(yellow_pixels_in_row(50), 1);
  EXPECT_EQ(canvas_pixel_at(graph_canvas, 346, 40), yellow);
  EXPECT_EQ(canvas_pixel_at(graph_canvas, 346, 320), yellow);
  EXPECT_EQ(canvas_text_string(graph_canvas, 10, 38, 14), "PBR: 271 yards");
  EXPECT_EQ(canvas_text_at(graph_canvas, 10, 43).colour, yellow);
}

TEST_F(TrajectoryGraphTest, NegativeZeroStillDrawsTheCurves) {
  graph_of(negative_zero_texts);
  // 300 yards: drop -23.65 and drift 7.57 inches, as for the sample load.
  EXPECT_EQ(canvas_pixel_at(graph_canvas, 384, 107), yellow);
  EXPECT_EQ(canvas_pixel_at(graph_canvas, 384, 284), white);
  EXPECT_EQ(canvas_pixel_at(graph_canvas, 384, 256), yellow);
}

TEST_F(TrajectoryGraphTest, TypedVelocityOf2600ChoosesTheSlowCoefficient) {
  LoadTexts texts = sample_texts;
  texts[velocity_field] = "2600";
  texts[barrel_field] = "26";  // the corrected velocity becomes 2640
  graph_of(texts);
  // 400 yards: path -27.36 and drop -51.42 inches with the slow coefficient.
  EXPECT_EQ(canvas_pixel_at(graph_canvas, 512, 114), white);
  EXPECT_EQ(canvas_pixel_at(graph_canvas, 512, 162), yellow);
  EXPECT_NEAR(current_load.zero_drop, -11.2783154, 1e-6);
}

TEST_F(TrajectoryGraphTest, ScreenShowsTheCanvasAfterAPauseThenReturnsToText) {
  prepare_load(current_load, with_step_and_zero("25 ", "200"));
  keyboard.now_milliseconds = 36'000'900;
  keyboard.type_ahead(keys::of_char('x'));
  TextScreen screen_at_key;
  long long milliseconds_at_key = 0;
  keyboard.on_next_key = [&] {
    screen_at_key = display.screen;
    milliseconds_at_key = keyboard.now_milliseconds;
  };
  show_graph(display, current_load, graph_canvas);

  EXPECT_GE(milliseconds_at_key, 36'002'000);
  EXPECT_EQ(keyboard.keys_left(), 0u);
  const auto& shown = screen_at_key.cells;
  EXPECT_EQ(shown[13][58].character, U'Z');
  EXPECT_EQ(shown[13][58].colour, yellow);
  EXPECT_EQ(shown[13][58].background, 0);
  // Zero line in the left dots, a drop grid line at the top right dot.
  EXPECT_EQ(shown[7][64].character, char32_t{0x284F});
  EXPECT_EQ(shown[7][64].colour, light_red);
  EXPECT_EQ(shown[7][64].background, 0);
  EXPECT_EQ(shown[24][25].character, U'<');
  EXPECT_EQ(shown[24][25].colour, cyan);

  EXPECT_EQ(screen_cell(display.screen, 14, 59).character, U' ');
  EXPECT_EQ(screen_cell(display.screen, 14, 59).background, 1);
  EXPECT_EQ(display.screen.colour, white);
}

TEST_F(TrajectoryGraphTest, ConsoleThatShowsPixelsGetsTheCanvasUnderItsTextsUntilTheKey) {
  keyboard.shows_pixels = true;
  const uint8_t* pixels_at_key = nullptr;
  keyboard.on_next_key = [&] { pixels_at_key = keyboard.pixels_shown; };
  graph_of(with_step_and_zero("25 ", "200"));

  EXPECT_EQ(pixels_at_key, graph_canvas.picture.pixels.data());
  EXPECT_EQ(keyboard.pixels_width, canvas_width);
  EXPECT_EQ(keyboard.pixels_height, canvas_height);
  EXPECT_EQ(keyboard.pixels_shown, nullptr);
  const TextScreen& shown = keyboard.shown.back();
  EXPECT_EQ(shown.cells[13][58].character, U'Z');
  EXPECT_EQ(shown.cells[13][58].colour, yellow);
  // No Braille where the zero line and the grid cross: the pixels show there.
  EXPECT_EQ(shown.cells[7][64], (Cell{U' ', 7, 0}));
  EXPECT_EQ(shown.cells[24][25].character, U'<');
  EXPECT_EQ(shown.cells[24][25].colour, cyan);
  EXPECT_EQ(screen_cell(display.screen, 14, 59).background, 1);
}

// The legend's lines stand for the curves: PATH's solid as the path, DROP's dashed as
// the drop (x 10 to 60: the cells of x 16 to 23 and 40 to 47 are gaps).
TEST_F(TrajectoryGraphTest, WithoutColoursTheLegendTellsTheCurvesByTheirLineStyles) {
  keyboard.colours = false;
  graph_of(with_step_and_zero("25 ", "200"));
  const TextScreen& shown = keyboard.shown.back();
  for (int column = 2; column <= 8; ++column) {
    bool gap = column == 3 || column == 6;
    EXPECT_NE(shown.cells[9][column - 1].character, U' ') << "PATH, column " << column;
    EXPECT_EQ(shown.cells[11][column - 1].character == U' ', gap) << "DROP, column " << column;
    EXPECT_EQ(shown.cells[20][column - 1].character == U' ', gap) << "LEFT, column " << column;
    EXPECT_NE(shown.cells[22][column - 1].character, U' ') << "RIGHT, column " << column;
  }
  // With colours the colour tells them: every line is solid.
  keyboard.colours = true;
  graph_of(with_step_and_zero("25 ", "200"));
  EXPECT_NE(keyboard.shown.back().cells[11][2].character, U' ');
}

TEST_F(TrajectoryGraphTest, WithoutColoursThePictureIsWhiteAndTheGridDarkGrey) {
  keyboard.colours = false;
  keyboard.shows_pixels = true;
  keyboard.area_of_pixels = PixelArea{960, 600};
  graph_of(with_step_and_zero("25 ", "200"));
  int whites = 0, greys = 0, others = 0;
  for (uint8_t colour : graph_canvas.picture.pixels) {
    whites += colour == white;
    greys += colour == dark_grey;
    others += colour != white && colour != dark_grey && colour != 0;
  }
  EXPECT_GT(whites, 0);
  EXPECT_GT(greys, 0);
  EXPECT_EQ(others, 0);
}

TEST_F(TrajectoryGraphTest, LoadThatCannotBeFlownDrawsTheFrameOnly) {
  LoadTexts texts = sample_texts;
  texts[12] = "0   ";
  graph_of(texts);
  EXPECT_EQ(canvas_pixel_at(graph_canvas, 300, 60), red);
  EXPECT_EQ(canvas_pixel_at(graph_canvas, 0, 52), white);
  EXPECT_EQ(canvas_pixel_at(graph_canvas, 1, 63), 0);
  EXPECT_EQ(canvas_text_string(graph_canvas, 14, 27, 15), "Zero: 200 yards");
}

struct UnusualLoad {
  const char* step;
  const char* zero;
  const char* sight_height;
  int zero_caption_column;  // 0: no zero line and no caption
  const char* zero_caption;
};

// None of these has a point-blank range to show, and none may draw from a number
// that is no pixel.
constexpr UnusualLoad unusual_loads[] = {
    {"50 ", "1e9", "1.5 ", 66, "Zero: 1e9 yards"},  // zero far beyond the plot
    {"50 ", "0  ", "1.5 ", 1, "Zero: 0   yards"},   // zero at the muzzle
    {"50 ", "200", "6   ", 27, "Zero: 200 yards"},  // already 6 inches low at the muzzle
    {"0  ", "200", "1.5 ", 0, ""},                  // no step distance
};

TEST_F(TrajectoryGraphTest, UnusualLoadsKeepCaptionsOnScreenAndShowNoPointBlankRange) {
  for (const UnusualLoad& u : unusual_loads) {
    LoadTexts texts = with_step_and_zero(u.step, u.zero);
    texts[14] = u.sight_height;
    graph_of(texts);
    SCOPED_TRACE(std::string("step ") + u.step + " zero " + u.zero + " sight " + u.sight_height);
    EXPECT_EQ(canvas_text_string(graph_canvas, 10, 1, 80).find("PBR"), std::string::npos);
    if (u.zero_caption_column == 0) {
      EXPECT_EQ(canvas_text_string(graph_canvas, 14, 1, 80).find("Zero"), std::string::npos);
    } else {
      EXPECT_EQ(canvas_text_string(graph_canvas, 14, u.zero_caption_column, 15), u.zero_caption);
    }
  }
}
// The picture at a terminal's pixel size: a coloured canvas pixel has its colour
// somewhere in the part of the picture it covers (one pixel of rounding either way),
// or a curve's colour where the picture's unbroken curves cover a line between the
// canvas's dots.
struct PictureCheck {
  int width, height;
  int missing = 0;  // canvas pixels whose colour the picture lacks there
  std::string first_missing;
};

void look_for_every_canvas_pixel(const GraphCanvas& graph_canvas, PictureCheck& check) {
  double scale_x = check.width / 640.0, scale_y = check.height / 350.0;
  for (int y = 0; y < canvas_height; ++y) {
    for (int x = 0; x < canvas_width; ++x) {
      int colour = canvas_pixel_at(graph_canvas, x, y);
      if (colour == 0) continue;
      bool found = false;
      for (int py = static_cast<int>(y * scale_y) - 1; py <= (y + 1) * scale_y && !found; ++py) {
        for (int px = static_cast<int>(x * scale_x) - 1; px <= (x + 1) * scale_x; ++px) {
          int seen = picture_pixel_at(graph_canvas, px, py);
          if (seen == colour || seen == white || seen == yellow) found = true;
        }
      }
      if (!found && check.missing++ == 0) {
        check.first_missing = std::to_string(x) + "," + std::to_string(y);
      }
    }
  }
}

TEST_F(TrajectoryGraphTest, PictureKeepsEveryPixelOfTheCanvasAtAnyCellSize) {
  LoadTexts still_air = sample_texts;
  still_air[5] = "0 ";  // no wind: the drift curves are exact on the canvas too
  // xterm's 6 x 13 font shrinks the canvas, its 10 x 20 and a 16 x 32 font enlarge it.
  for (PictureCheck check : {PictureCheck{480, 325, 0, ""}, PictureCheck{800, 500, 0, ""},
                             PictureCheck{1280, 800, 0, ""}}) {
    keyboard.shows_pixels = true;
    keyboard.area_of_pixels = PixelArea{check.width, check.height};
    graph_of(still_air);
    ASSERT_EQ(graph_canvas.picture.width, check.width);
    ASSERT_EQ(graph_canvas.picture.height, check.height);
    look_for_every_canvas_pixel(graph_canvas, check);
    EXPECT_EQ(check.missing, 0) << check.width << " x " << check.height << ", first at "
                                << check.first_missing;
  }
}

TEST_F(TrajectoryGraphTest, PictureLinesAreAsThickAsACanvasPixelAndNeverThinner) {
  struct Case {
    int width, height;
    int across;  // picture pixels across the one-pixel sight line
  };
  for (Case c : {Case{480, 325, 1}, Case{800, 500, 1}, Case{1280, 700, 2}, Case{1920, 1050, 3}}) {
    keyboard.shows_pixels = true;
    keyboard.area_of_pixels = PixelArea{c.width, c.height};
    graph_of(sample_texts);
    int red_rows = 0;
    for (int y = 0; y < c.height; ++y)
      red_rows += picture_pixel_at(graph_canvas, c.width - 1, y) == red;
    // The sight line and the drift line, at the right edge where nothing crosses them.
    EXPECT_EQ(red_rows, 2 * c.across) << c.width << " x " << c.height;
  }
}

TEST_F(TrajectoryGraphTest, PictureCurvesAreUnbrokenWhereTheCanvasHasDots) {
  keyboard.shows_pixels = true;
  keyboard.area_of_pixels = PixelArea{800, 500};
  graph_of(sample_texts);
  // The drop curve (yellow in the upper panel, below the sight line, right of the
  // PATH/DROP legend and left of where it reaches the separator at 490 yards): each
  // column's yellow touches the column before.
  int sight_row = 86, separator_row = 289;
  int last_top = -1, last_bottom = -1;
  for (int x = 90; x < 780; ++x) {
    int top = -1, bottom = -1;
    for (int y = sight_row + 1; y < separator_row; ++y) {
      if (picture_pixel_at(graph_canvas, x, y) != yellow) continue;
      if (top < 0) top = y;
      bottom = y;
    }
    ASSERT_GE(top, 0) << "no drop curve in column " << x;
    if (last_top >= 0) {
      EXPECT_TRUE(top <= last_bottom + 1 && bottom >= last_top - 1) << "gap at column " << x;
    }
    last_top = top;
    last_bottom = bottom;
  }
}
}  // namespace
