// The Compare command in a real terminal: M, a new load made from the working load's
// copy at 3000 ft/s, each load's values in its own column, the comparison printed, and
// the main table back.
#include <gtest/gtest.h>

#include <string>

#include "e2e/sample_load_run.h"

namespace {
// The one test below goes through the Compare command key by key and requires the expected screen
// before it sends the next key, so a failure stops at the step that went wrong. White marks the
// working load's values and yellow the new load's, both on blue.
constexpr int blue = 1, yellow = 14, white = 15;

class CompareInTerminal : public SampleLoadRun {};

TEST_F(CompareInTerminal, FasterCopyComparedWithTheWorkingLoadAndPrinted) {
  ASSERT_TRUE(start_at_main_table({"KORDAX_PRINTER=" + folder.file("printer.out")}))
      << terminal.picture();

  terminal.send("m");
  ASSERT_TRUE(shows(17, "<N> to create a new load")) << terminal.picture();
  terminal.send("n");
  ASSERT_TRUE(shows(3, "ENVIRONMENTAL VARIABLES - LOAD 2")) << terminal.picture();
  EXPECT_EQ(terminal.text_at(13, 5, 20), "Enter Step Distance:");
  terminal.send(sent_key::esc);
  ASSERT_TRUE(shows(3, "LOAD/RIFLE VARIABLES - LOAD 2")) << terminal.picture();
  terminal.send("3000");
  terminal.send(sent_key::enter);
  // The arrow now on row 8 shows that Enter took the speed and moved on to the next field, so the
  // Esc that follows leaves the editor with 3000 already stored.
  ASSERT_TRUE(shows(7, "3000") && shows(8, ".308   <-")) << terminal.picture();
  terminal.send(sent_key::esc);
  ASSERT_TRUE(shows(3, "COMPARE TWO LOADS")) << terminal.picture();
  ASSERT_TRUE(shows(24, "<<Print>>")) << terminal.picture();

  EXPECT_EQ(terminal.text_at(7, 1, 27), "      RANGE   VEL1   VEL2 │");
  // Energy grows with the square of the speed: 2611 * (3000 / 2800)^2 is about 2997, so the two
  // energies check each other.
  EXPECT_EQ(terminal.text_at(9, 1, 40), "       0      2800   3000 │ 2611   2997 ");
  // Range 0 stands on row 9 and the step is 50, which puts range 500 on row 9 + 500 / 50 = 19.
  EXPECT_EQ(terminal.text_at(19, 1, 72),
            "       500    1858   1991 │ 1149   1320 │ -47.14  -40.77 │ 22.28   20.79");
  // Column 15 is the first digit of 1858, the working load's speed, and column 22 the first of
  // 1991, the new load's.
  EXPECT_EQ(terminal.text_colour(19, 15), white);
  EXPECT_EQ(terminal.text_colour(19, 22), yellow);
  EXPECT_EQ(terminal.background(19, 22), blue);
  EXPECT_TRUE(row_holds(terminal, 22, "Load 2 - .308 Winchester")) << terminal.picture();

  terminal.send("p");
  ASSERT_TRUE(shows(13, "Make sure your printer has paper")) << terminal.picture();
  terminal.send(sent_key::enter);
  ASSERT_TRUE(shows(7, "RANGE    VELOC")) << terminal.picture();
  ASSERT_TRUE(shows(22, "Quit")) << terminal.picture();
  // The main table still starts at 2800, so the 3000 went into the copy and not into the working
  // load.
  EXPECT_TRUE(row_holds(terminal, 8, "2800       2611")) << terminal.picture();
  // The file is read only once the main table and its menu are back, when the printing is over.
  std::string printed = file_bytes(folder.file("printer.out"));
  const std::string title = "                         <<< COMPARE TWO LOADS >>>\n\n\n\n\r";
  EXPECT_EQ(printed.substr(0, title.size()), title);
  EXPECT_NE(printed.find("   500    1858  1991   1149  1320   -47.14  -40.77    22.28   20.79\n\r"),
            std::string::npos)
      << printed;

  terminal.send("q");
  EXPECT_EQ(terminal.wait_for_exit(), 0);
}
}  // namespace
