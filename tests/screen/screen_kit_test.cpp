// The screen kit: boxes and shadows, aligned lines, colours, windows, keys, clock.
#include "screen/screen_kit.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "screen/keys.h"
#include "screen/text_screen.h"
#include "support/recorded_screen.h"
#include "support/test_folder.h"

namespace {
// Appends whole strings, so a box character that takes several bytes in UTF-8 counts as one piece,
// and the count matches screen columns. Zero times gives an empty string.
std::string repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

class ScreenKit : public ScreenTest {};

// A box or window is made from its two corners only, and colours from PC colours only:
// four loose numbers in the wrong order, or a number for a colour, do not compile.
static_assert(!std::is_constructible_v<ScreenRectangle, int, int, int, int>);
// Only implicit conversion is ruled out here; the check says nothing about an explicit cast.
static_assert(!std::is_convertible_v<int, PcColour>);
static_assert(!std::is_constructible_v<ColourPair, int, int>);

// The box spans columns 3 to 76, so 74 columns with 72 between the corners. Its shadow is two
// columns wide at the right (77 and 78) and one row deep below, shifted two columns to the right:
// columns 5 to 78 of row 24.
TEST_F(ScreenKit, MenuBoxHasItsBorderAndShadowAndRestoresColours) {
  set_colours(display, ColourPair{white, blue});
  draw_box(display, {{20, 3}, {23, 76}}, ColourPair{yellow, grey});
  EXPECT_EQ(text_on(display.screen, 20, 3, 74), "┌" + repeat("─", 72) + "┐");
  EXPECT_EQ(text_on(display.screen, 21, 3, 74), "│" + repeat(" ", 72) + "│");
  EXPECT_EQ(text_on(display.screen, 23, 3, 74), "└" + repeat("─", 72) + "┘");
  for (int row = 21; row <= 23; ++row) EXPECT_EQ(text_on(display.screen, row, 77, 3), "██ ") << row;
  // The shadow starts one row below the top edge, so nothing is drawn beside row 20.
  EXPECT_EQ(text_on(display.screen, 20, 77, 2), "  ");
  EXPECT_EQ(text_on(display.screen, 24, 3, 78), "  " + repeat("█", 74) + "  ");
  EXPECT_EQ(screen_cell(display.screen, 20, 3).colour, 14);
  EXPECT_EQ(screen_cell(display.screen, 21, 10).background, 7);
  EXPECT_EQ(screen_cell(display.screen, 22, 77).colour, 0);
  // Shadow cells are black blocks that take the box's own background, grey (7), not the blue that
  // was current before the call.
  EXPECT_EQ(screen_cell(display.screen, 22, 77).background, 7);
  EXPECT_EQ(display.screen.colour, 15);
  EXPECT_EQ(display.screen.background, 1);
}

// The shadow keeps the box's width, 68 - 11 + 1 = 58, and starts two columns in, at 13.
TEST_F(ScreenKit, BoxEndingOnRow24PutsItsShadowOnRow25) {
  draw_box(display, {{22, 11}, {24, 68}}, ColourPair{yellow, grey});
  EXPECT_EQ(text_on(display.screen, 25, 13, 58), repeat("█", 58));
}

TEST_F(ScreenKit, WriteAtPlacesTextInItsColoursAndKeepsThem) {
  set_colours(display, ColourPair{white, blue});
  write_at(display, {6, 20}, "Shot 1", ColourPair{yellow, black});
  // Six characters from column 20 end at 25; reading eight from column 19 also proves that no
  // blank or stray character was added on either side beyond what was there.
  EXPECT_EQ(text_on(display.screen, 6, 19, 8), " Shot 1 ");
  EXPECT_EQ(screen_cell(display.screen, 6, 20).colour, 14);
  EXPECT_EQ(screen_cell(display.screen, 6, 25).background, 0);
  EXPECT_EQ(screen_cell(display.screen, 6, 26).background, 1);
  // Text written next goes on after it in the same colours.
  write_text(display, "!");
  EXPECT_EQ(screen_cell(display.screen, 6, 26).character, U'!');
  EXPECT_EQ(screen_cell(display.screen, 6, 26).colour, 14);
  EXPECT_EQ(screen_cell(display.screen, 6, 26).background, 0);
}

TEST_F(ScreenKit, WriteLineAlignsAndRestoresColours) {
  struct Case {
    int length;
    LineAlignment alignment;
    // Counted from 1. Centred text starts at (80 - length) / 2 rounded down, so 69 gives 5 and 66
    // gives 7; a full row of 80 gives 0, which acts as column 1. Text set to the right starts at
    // 80 - length, so ten characters fill 70 to 79 and leave column 80 blank.
    int first_column;
  } cases[] = {{69, LineAlignment::centred, 5},
               {66, LineAlignment::centred, 7},
               {80, LineAlignment::centred, 1},
               {10, LineAlignment::from_left, 1},
               {10, LineAlignment::to_right, 70}};
  for (const Case& c : cases) {
    // Without clearing, the row of 80 would still have an x in column 69 when the last case
    // expects a blank there.
    clear_screen(display);
    set_colours(display, ColourPair{white, blue});
    write_line(display, repeat("x", c.length), 5, /*ALIGN*/ c.alignment, ColourPair{red, grey});
    EXPECT_EQ(screen_cell(display.screen, 5, c.first_column).character, U'x')
        << c.length << "/" << static_cast<int>(c.alignment);
    // A line starting in column 1 has no cell before it to look at.
    if (c.first_column > 1) {
      EXPECT_EQ(screen_cell(display.screen, 5, c.first_column - 1).character, U' ');
    }
    EXPECT_EQ(screen_cell(display.screen, 5, c.first_column).colour, 4);
    EXPECT_EQ(screen_cell(display.screen, 5, c.first_column).background, 7);
    EXPECT_EQ(display.screen.colour, 15);
    EXPECT_EQ(display.screen.background, 1);
  }
}

// A message longer than the frame's inside is wrapped at a blank (or, for one long
// word, where the frame ends), centred row by row, and the box grows to hold it.
TEST_F(ScreenKit, FramedLinesWrapWhatDoesNotFitInsideTheFrame) {
  struct Case {
    std::string line;
    // Each row is 56 columns wide. An odd spare blank goes to the right: the 51 characters up to
    // "not" get two blanks before and three after. The run of three blanks where the z line breaks
    // is dropped whole, so neither row is centred with them.
    std::vector<std::string> rows;  // as written, centred inside the frame
  } cases[] = {
      {"Cannot rename KORDAX.TMP to DB25.DTA: Operation not permitted",
       {"  Cannot rename KORDAX.TMP to DB25.DTA: Operation not   ",
        "                       permitted                        "}},
      {repeat("x", 56), {repeat("x", 56)}},
      {repeat("y", 60), {repeat("y", 56), repeat(" ", 26) + "yyyy" + repeat(" ", 26)}},
      {repeat("z", 50) + "   " + repeat("z", 10),
       {"   " + repeat("z", 50) + "   ", repeat(" ", 23) + repeat("z", 10) + repeat(" ", 23)}},
  };
  for (const Case& c : cases) {
    clear_screen(display);
    draw_framed_lines(display, 12, {c.line, "Hit a key"});
    int row = 13;
    for (const std::string& expected : c.rows) {
      // The 58 columns from 11 take in both side borders, so text running over the frame would
      // fail here too.
      EXPECT_EQ(text_on(display.screen, row, 11, 58), "│" + expected + "│") << c.line;
      ++row;
    }
    // The row now follows the last wrapped one, so the second line must come directly below it and
    // the bottom border right after that.
    EXPECT_NE(text_on(display.screen, row, 11, 58).find("Hit a key"), std::string::npos) << c.line;
    EXPECT_EQ(text_on(display.screen, row + 1, 11, 1), "└") << c.line;
  }
}

// White is 15, whose low three bits are 7, so the background shows as grey. Blinking yellow is 30,
// that is 14 plus the blink bit 16, and is kept whole.
TEST_F(ScreenKit, BackgroundTakesLowThreeBitsAndTextColourKeepsBlink) {
  set_colours(display, ColourPair{blinking_yellow, white});
  write_text(display, "A");
  EXPECT_EQ(screen_cell(display.screen, 1, 1).background, 7);
  EXPECT_EQ(screen_cell(display.screen, 1, 1).colour, 30);
}

// Row 3, column 10 of a window cornered at 5, 5 is row 7, column 14 of the screen. A line end
// returns to the window's left edge, column 5, not to column 1.
TEST_F(ScreenKit, WindowCountsPositionsFromItsCornerAndClearsOnlyItself) {
  set_text_window(display, {{5, 5}, {20, 75}});
  set_colours(display, ColourPair{white, green});
  clear_screen(display);
  set_text_position(display, {3, 10});
  write_text(display, "ab\ncd");
  reset_text_window(display);
  EXPECT_EQ(text_on(display.screen, 7, 14, 2), "ab");
  EXPECT_EQ(text_on(display.screen, 8, 5, 2), "cd");
  EXPECT_EQ(screen_cell(display.screen, 5, 5).background, 2);
  EXPECT_EQ(screen_cell(display.screen, 4, 5).background, 1);
  EXPECT_EQ(screen_cell(display.screen, 5, 76).background, 1);
}

// Starting at column 79, x and y fill the last two columns and z moves to the start of row 4.
TEST_F(ScreenKit, PositionZeroActsAsOneAndTextWrapsAtTheRightEdge) {
  set_text_position(display, {0, 0});
  write_text(display, "A");
  set_text_position(display, {3, 79});
  write_text(display, "xyz");
  EXPECT_EQ(screen_cell(display.screen, 1, 1).character, U'A');
  EXPECT_EQ(text_on(display.screen, 3, 79, 2), "xy");
  EXPECT_EQ(screen_cell(display.screen, 4, 1).character, U'z');
}

// Starting on red shows that the banner sets the blue background itself; unlike a box or an
// aligned line, it does not bring back the colours in use before.
TEST_F(ScreenKit, ReturnBannerIsWhiteOnBlackThenBackgroundBlue) {
  set_colours(display, ColourPair{white, red});
  show_return_banner(display);
  EXPECT_EQ(text_on(display.screen, 24, 24, 33), "  <<  Hit any key to return  >>  ");
  EXPECT_EQ(screen_cell(display.screen, 24, 30).colour, 15);
  EXPECT_EQ(screen_cell(display.screen, 24, 30).background, 0);
  EXPECT_EQ(display.screen.background, 1);
}

TEST_F(ScreenKit, ExtendedKeyReadsAsZeroThenScanCodeAndFlushDropsTheRest) {
  keyboard.type({keys::f1, keys::of_char('x'), keys::up});
  EXPECT_EQ(read_char(display), 0);
  EXPECT_EQ(read_char(display), 0x3B);
  EXPECT_EQ(read_char(display), 'x');
  EXPECT_EQ(read_char(display), 0);
  // The up arrow has been half read: its zero is taken, and its scan code still counts as a
  // waiting key until the flush drops it.
  EXPECT_TRUE(key_waiting(display));
  flush_keyboard(display);
  EXPECT_FALSE(key_waiting(display));
}

// The start lies 400 ms into a second. In whole seconds, the one numbered three higher begins
// after only 2600 ms, which is too short; the next begins after 3600 ms, within both limits.
TEST_F(ScreenKit, WaitForKeyOrTimeEndsAtOnceOnAKeyOrAfterThreeToFourSeconds) {
  long long begin = keyboard.now_milliseconds = 36'000'400;
  wait_for_key_or_time(display, time_of_day(display), 3);
  long long waited = keyboard.now_milliseconds - begin;
  EXPECT_GE(waited, 3000);
  EXPECT_LE(waited, 4000);

  keyboard.type(keys::of_char('k'));
  begin = keyboard.now_milliseconds;
  wait_for_key_or_time(display, time_of_day(display), 3);
  // With a key already typed the clock must not move at all, and the key stays unread for the
  // caller.
  EXPECT_EQ(keyboard.now_milliseconds, begin);
  EXPECT_TRUE(key_waiting(display));
}

// The backspace takes back the x, then the point and the 5 fill the four places, so the 9 is
// neither stored nor echoed. The two blanks after 12.5 prove both.
TEST_F(ScreenKit, TypedLineEchoesTakesBackspaceAndStopsAtItsLength) {
  set_text_position(display, {10, 20});
  keyboard.type_text("12x");
  keyboard.type(
      {keys::backspace, keys::of_char('.'), keys::of_char('5'), keys::of_char('9'), keys::enter});
  double value = 0;
  EXPECT_TRUE(read_typed_number(display, 4, value));
  EXPECT_DOUBLE_EQ(value, 12.5);
  EXPECT_EQ(text_on(display.screen, 10, 20, 6), "12.5  ");

  keyboard.type_text("abc");
  keyboard.type(keys::enter);
  EXPECT_FALSE(read_typed_number(display, 4, value));
}

// A leading blank is skipped and whatever follows the number is ignored, so " 7x" is 7. Words for
// infinity and not-a-number are refused, as is 9e999, which overflows a double. A length of 6 lets
// each sample in uncut.
TEST_F(ScreenKit, TypedNumberMustBeADecimalNumberWithAFiniteValue) {
  struct Case {
    const char* typed;
    bool taken;
    double value;
  } cases[] = {{"-.5", true, -0.5}, {" 7x", true, 7}, {"1e3", true, 1000}, {"inf", false, 0},
               {"nan", false, 0},   {"-", false, 0},  {"", false, 0},      {"9e999", false, 0}};
  for (const Case& c : cases) {
    keyboard.type_text(c.typed);
    keyboard.type(keys::enter);
    double value = 0;
    EXPECT_EQ(read_typed_number(display, 6, value), c.taken) << c.typed;
    if (c.taken) {
      EXPECT_DOUBLE_EQ(value, c.value) << c.typed;
    }
  }
}

TEST(NumberFormat, NegativeZeroLosesItsSignButSmallNegativesKeepIt) {
  EXPECT_EQ(format_text("%6.2f", -0.0), "  0.00");
  // Rounding to zero is not enough to lose the sign: the value itself must be zero.
  EXPECT_EQ(format_text("%6.2f", -0.0004), " -0.00");
  EXPECT_EQ(format_text("%5.2f|%d|%s", -0.0, 7, "x"), " 0.00|7|x");
  EXPECT_EQ(format_text("%4.0f", 2799.5), "2800");
  EXPECT_EQ(format_text("plain"), "plain");
}
}  // namespace
