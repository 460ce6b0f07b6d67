// What a terminal that cannot show every character gets: ASCII for the graph's Braille
// patterns, and a request to enlarge the window that fits whatever window it is in.
#include <gtest/gtest.h>

#include <string>

#include "platform/ascii_stand_ins.h"
#include "platform/enlarge_request.h"

namespace {
TEST(AsciiStandIns, BraillePatternsShowTheirDotsByDensityAndPlace) {
  struct Case {
    char32_t pattern;
    char stand_in;
  };
  const Case cases[] = {
      {0x2800, ' '},   // no dot
      {0x2809, '\''},  // the top dot row: a line high in the cell
      {0x28C0, '.'},   // the bottom dot row
      {0x2812, '\''},  // the second dot row is high too
      {0x2841, ':'},   // one dot high, one low
      {0x2847, ':'},   // the left dot column: a vertical line
      {0x2844, '.'},   // two low dots
      {0x283F, '+'},   // six dots
      {0x28FF, '#'},   // all eight
      {U'é', '?'},    {U'☺', '?'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ascii_stand_in(c.pattern), c.stand_in) << std::hex << int(c.pattern);
  }
}

TEST(EnlargeRequest, FitsEveryWidthAndNamesBothSizesWhereItCan) {
  for (int columns = 1; columns <= 120; ++columns) {
    std::string request = enlarge_request(columns, 24);
    EXPECT_LE(static_cast<int>(request.size()), columns) << columns;
    bool names_size_needed = request.find("80 x 25") != std::string::npos;
    EXPECT_TRUE(columns < 12 || names_size_needed) << request;
    std::string own_size = std::to_string(columns) + " x 24";
    bool names_own_size = request.find(own_size) != std::string::npos;
    EXPECT_TRUE(columns < 26 || names_own_size) << request;
  }
  EXPECT_EQ(enlarge_request(70, 20),
            "Please enlarge the window to 80 x 25 for KORDAX II (it is 70 x 20).");
  EXPECT_EQ(enlarge_request(60, 25), "Please enlarge the window to 80 x 25 (it is 60 x 25).");
}
}  // namespace
