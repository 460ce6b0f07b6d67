// Numbers kept to their place: no "nan" or "inf", and no number carried past its room.
#include "text/fitted_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

struct OneNumberCase {
  const char* format;
  double value;
  std::size_t room;
  const char* shown;
};

const OneNumberCase one_number_cases[] = {
    {"%6.2f", -33.95, 8, "-33.95"},
    {"%6.2f", 1.5, 8, "  1.50"},
    {"%6.2f", -106.92, 8, "-106.92"},  // wider than its format, still in its room
    {"%6.2f", -1e63, 8, "------"},
    {"%6.2f", -123456.7, 8, "------"},
    {"%6.2f", not_a_number, 8, "------"},
    {"%6.2f", -not_a_number, 80, "------"},
    {"%6.2f", infinity, 80, "------"},
    {"%5.2f", -infinity, 13, "-----"},
    {"%4.3f", not_a_number, 10, "-----"},  // as wide as "0.000"
    {"%.5f", infinity, 10, "-------"},
    {"%2.1f", not_a_number, 10, "---"},
    {"%.3g", infinity, 5, "---"},
    {"%.4g", -45.23, 5, "----"},
    {"%.4g", 2800, 5, "2800"},
    {"%3.0f", 9e9, 7, "---"},
    {"%3.0f", 9e9, 80, "9000000000"},
    {"If unknown, use %5.2f, ICAO standard pressure.", infinity, 71,
     "If unknown, use -----, ICAO standard pressure."},
    {"100%% and %4.1f", 2.5, 80, "100% and  2.5"},
};

TEST(FittedText, OneNumberKeepsToItsRoom) {
  for (const OneNumberCase& c : one_number_cases) {
    EXPECT_EQ(fitted_text(c.room, c.format, c.value), c.shown)
        << c.format << " " << c.value << " in " << c.room;
  }
}

// The main table's first piece, in 42 cells.
const char* const first_piece = "%4.0f      %4.0f       %4.0f       %4.3f";

TEST(FittedText, OnlyTheNumberThatRunsOverIsDashed) {
  struct Case {
    double velocity, energy, time;
    const char* shown;
  } cases[] = {
      {2800, 2611, 0, " 100      2800       2611       0.000"},
      {12345, 2611, 0, " 100      12345       2611       0.000"},
      {2800, 1.566e11, 0.5, " 100      2800       ----       0.500"},
      {12345, 1234567, 0.5, " 100      12345       1234567       0.500"},
      {12345, 12345678, 0.5, " 100      12345       12345678       0.500"},
      {12345, 123456789, 0.5, " 100      12345       ----       0.500"},
      {not_a_number, not_a_number, infinity, " 100      ----       ----       -----"},
  };
  for (const Case& c : cases) {
    std::string shown = fitted_text(42, first_piece, 100.0, c.velocity, c.energy, c.time);
    EXPECT_EQ(shown, c.shown) << c.velocity << " " << c.energy;
    EXPECT_LE(shown.size(), 42u);
  }
}

// A slow load's drop ends in the cell before the path's column while another number
// of the text is no number: it fills its room exactly and is kept.
TEST(FittedText, ANumberThatFillsTheRoomExactlyIsKept) {
  EXPECT_EQ(fitted_text(16, "%6.2f %6.2f", not_a_number, -14786.73), "------ -14786.73");
  EXPECT_EQ(fitted_text(15, "%6.2f %6.2f", not_a_number, -14786.73), "------ ------");
}

TEST(FittedText, EveryLineOfATextKeepsToTheRoom) {
  std::string shown = fitted_text(
      line_cells, "Load: %s\n\n\rMuzzle Velocity:  %4.0f feet/sec\n\n\r", "A cartridge", 1e70);
  EXPECT_EQ(shown, "Load: A cartridge\n\n\rMuzzle Velocity:  ---- feet/sec\n\n\r");
  // A program text counts its characters, not its bytes.
  EXPECT_EQ(fitted_text(20, "%s° %2.0f", "30", 1234.0), "30° 1234");
  EXPECT_EQ(fitted_text(8, "%s° %2.0f", "30", 1234.0), "30° 1234");  // 9 bytes, 8 cells
}

TEST(FittedText, TextsAndWholeNumbersAreShownAsTheyAre) {
  EXPECT_EQ(fitted_text(line_cells, "%d %s %3.0f", 12, "nan", 5.0), "12 nan   5");
  EXPECT_EQ(fitted_text(4, "%d", 123456), "-");
  EXPECT_EQ(number_dashes("%6.2f"), "------");
  EXPECT_EQ(number_dashes("%-4.0f"), "----");
  EXPECT_EQ(number_dashes("%8.3g"), "--------");
  EXPECT_EQ(number_dashes("%5ld"), "-----");
  EXPECT_EQ(number_dashes("%.3g"), "---");
}
TEST(WholeText, FilesAndPrintoutsKeepEveryNumberAndWidenTheLine) {
  EXPECT_EQ(whole_text("%6.2f|%4.0f", -123456.7, 116812.0), "-123456.70|116812");
  EXPECT_EQ(whole_text("%6.2f %5.2f", not_a_number, infinity), "------ -----");
  std::string wide = whole_text("%70.1f and %3.0f\n\r", 1.0, 9e9);
  EXPECT_EQ(wide, std::string(67, ' ') + "1.0 and 9000000000\n\r");
}
}  // namespace
