// The editors in a terminal: E, a new step distance, Enter down to the last row, and
// the main table steps by the new distance; text pasted into the fields.
#include <gtest/gtest.h>

#include <string>

#include "e2e/sample_load_run.h"

namespace {
class EditorsInTerminal : public SampleLoadRun {};

TEST_F(EditorsInTerminal, NewStepDistanceChangesTheRangesOfTheMainTable) {
  ASSERT_TRUE(start_at_main_table()) << terminal.picture();
  ASSERT_EQ(terminal.text_at(9, 5, 4), "  50");

  terminal.send("e");
  ASSERT_TRUE(terminal.wait_until([&] {
    return row_holds(terminal, 3, "ENVIRONMENTAL VARIABLES");
  })) << terminal.picture();
  EXPECT_EQ(terminal.text_at(7, 55, 2), "<-");
  EXPECT_TRUE(terminal.blinks(7, 55));
  for (int row = 7; row < 13; ++row) {
    ASSERT_TRUE(terminal.press(sent_key::enter)) << terminal.picture();
  }
  ASSERT_EQ(terminal.text_at(13, 55, 2), "<-") << terminal.picture();
  EXPECT_EQ(terminal.background(13, 48), 0);
  ASSERT_TRUE(terminal.press("2"));
  ASSERT_TRUE(terminal.press("5"));
  EXPECT_EQ(terminal.text_at(13, 48, 3), "25 ");
  terminal.send(sent_key::enter);

  ASSERT_TRUE(shows_main_table()) << terminal.picture();
  EXPECT_EQ(terminal.text_at(9, 5, 4), "  25");
  EXPECT_EQ(terminal.text_at(18, 5, 4), " 250");
  terminal.send("q");
  EXPECT_EQ(terminal.wait_for_exit(), 0);
  EXPECT_EQ(file_bytes(folder.file("start.up")).substr(32, 4), std::string("25 \0", 4));
}

// A paste into a field arrives whole up to its first line break, the rest kept out of
// the other fields; keys that arrive in one piece without the marks of a paste are
// all typed, Enters in them moving on to the next row.
TEST_F(EditorsInTerminal, PastedTextIsTypedIntoItsFieldUpToTheLineBreak) {
  ASSERT_TRUE(start_at_main_table()) << terminal.picture();
  terminal.send("e");
  ASSERT_TRUE(shows(3, "ENVIRONMENTAL")) << terminal.picture();
  std::string next_row = terminal.text_at(8, 48, 5);

  terminal.send("\033[200~5280\r40\tx\033[201~");
  ASSERT_TRUE(terminal.wait_until([&] { return terminal.text_at(7, 48, 4) == "5280"; }))
      << terminal.picture();
  EXPECT_EQ(terminal.text_at(7, 55, 2), "<-") << terminal.picture();
  EXPECT_EQ(terminal.text_at(8, 48, 5), next_row);

  ASSERT_TRUE(terminal.press(sent_key::enter));
  ASSERT_TRUE(terminal.press(sent_key::enter));
  ASSERT_EQ(terminal.text_at(9, 55, 2), "<-");
  EXPECT_EQ(terminal.text_at(8, 48, 5), next_row);
  terminal.send("30.10\r2");
  ASSERT_TRUE(terminal.wait_until([&] { return terminal.text_at(10, 48, 2) == "20"; }))
      << terminal.picture();
  EXPECT_EQ(terminal.text_at(9, 48, 5), "30.10");
}
}  // namespace
