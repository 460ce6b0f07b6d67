// Calculators in a terminal: the point-blank range of the sample load found for big
// game, its zero adopted, shown by the main table and saved in start.up at Quit; a
// whole group typed in one burst.
#include <gtest/gtest.h>

#include <string>

#include "e2e/sample_load_run.h"

namespace {
constexpr int blue = 1, yellow = 14;

class CalculatorsInATerminal : public SampleLoadRun {};

TEST_F(CalculatorsInATerminal, PointBlankZeroIsAdoptedAndSaved) {
  ASSERT_TRUE(start_at_main_table()) << terminal.picture();

  terminal.send("b");
  ASSERT_TRUE(terminal.wait_until([&] { return row_holds(terminal, 8, "<<Varmints>>"); }))
      << terminal.picture();
  terminal.send("b");
  ASSERT_TRUE(terminal.wait_until([&] { return row_holds(terminal, 7, "Calculations Done..."); }))
      << terminal.picture();
  EXPECT_TRUE(row_holds(terminal, 8, "this BIG GAME load!"));
  std::string zero = terminal.text_at(10, 45, 3);
  EXPECT_EQ(terminal.text_colour(10, 45), yellow);
  EXPECT_EQ(terminal.background(10, 45), blue);
  EXPECT_EQ(terminal.text_at(12, 45, 3), "5.0");
  int zero_yards = std::stoi(zero);
  EXPECT_EQ(zero_yards % 2, 0);
  EXPECT_GE(zero_yards, 124);
  EXPECT_GT(std::stoi(terminal.text_at(14, 45, 3)), zero_yards);

  terminal.send("y");
  ASSERT_TRUE(terminal.wait_until([&] { return row_holds(terminal, 22, "Quit"); }))
      << terminal.picture();
  terminal.send("q");
  ASSERT_EQ(terminal.wait_for_exit(), 0);
  std::string saved = file_bytes(folder.file("start.up"));
  ASSERT_EQ(saved.size(), 94u);
  EXPECT_EQ(saved.substr(90, 4), zero + std::string(1, '\0'));
}

// The shot count and all ten coordinates arrive in one write, as over a slow link:
// every key is taken, so the group's size is that of its last two shots.
TEST_F(CalculatorsInATerminal, AGroupTypedInOneBurstIsTakenWhole) {
  ASSERT_TRUE(start_at_main_table()) << terminal.picture();
  terminal.send("u");
  ASSERT_TRUE(terminal.wait_until([&] { return row_holds(terminal, 7, "How many shots"); }))
      << terminal.picture();
  terminal.send("05\r1\r-1\r-1\r1\r0\r0\r2\r2\r-2\r-2\r");
  ASSERT_TRUE(terminal.wait_until([&] { return row_holds(terminal, 3, "SUMMARY OF GROUP"); }))
      << terminal.picture();
  EXPECT_TRUE(row_holds(terminal, 12, "This group measures 5.657 inches on centers."))
      << terminal.picture();
  terminal.send("r");
  ASSERT_TRUE(terminal.wait_until([&] { return row_holds(terminal, 22, "Quit"); }))
      << terminal.picture();
  terminal.send("q");
  EXPECT_EQ(terminal.wait_for_exit(), 0);
}

}  // namespace
