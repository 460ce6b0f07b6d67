// The range card in a terminal: the load edited, its card opened from the menu with
// the new load's come-ups and set to other ranges, click and model, printed into a
// file, and after Quit the same card from kordax --card, which reads those settings.
#include <gtest/gtest.h>

#include <string>

#include "e2e/sample_load_run.h"

namespace {
constexpr int first_card_row = 1, card_rows = 23;

// What a command writes on standard output, run in the folder.
std::string output_of(const std::string& folder, const std::string& arguments) {
  return command_output("cd '" + folder + "' && '" KORDAX_BINARY "' " + arguments + " 2>&1");
}

// The card's lines as the screen shows them in its window (columns 2 to 61), up to
// the last one shown.
std::string card_window(const PtyTerminal& terminal) {
  std::string lines, blank_lines;
  for (int row = first_card_row; row < first_card_row + card_rows; ++row) {
    std::string line = terminal.text_at(row, 2, 60);
    line.erase(line.find_last_not_of(' ') + 1);
    if (line.empty()) {
      blank_lines += "\n";
      continue;
    }
    lines += blank_lines + line + "\n";
    blank_lines.clear();
  }
  return lines;
}

// The printout as the terminal's text: printer line ends and the form feed taken off.
std::string as_text(const std::string& printout) {
  std::string text;
  for (char c : printout) {
    if (c != '\r' && c != '\f') text += c;
  }
  return text;
}

class RangeCardInTerminal : public SampleLoadRun {};

TEST_F(RangeCardInTerminal, TheCardOfTheLoadJustEditedIsPrintedAndGivenAgainByCard) {
  std::string old_card = output_of(folder.path(), "--card");
  ASSERT_NE(old_card.find("Muzzle velocity 2800 ft/s"), std::string::npos) << old_card;

  ASSERT_TRUE(start_at_main_table({"KORDAX_PRINTER=card.prn"})) << terminal.picture();
  terminal.send("l");
  ASSERT_TRUE(shows(3, "LOAD/RIFLE VARIABLES")) << terminal.picture();
  ASSERT_TRUE(type_key_by_key(terminal, "3125"));
  terminal.send(sent_key::enter);
  ASSERT_TRUE(terminal.press(sent_key::esc));
  ASSERT_TRUE(shows_main_table()) << terminal.picture();

  terminal.send("n");
  ASSERT_TRUE(shows(1, "RANGE CARD")) << terminal.picture();
  ASSERT_TRUE(shows(5, "Muzzle velocity 3125 ft/s")) << terminal.picture();
  // Ranges, click and model typed into the card's forms, each field cleared first.
  const std::string clear = "\x15";
  terminal.send("r");
  ASSERT_TRUE(shows(7, "RANGES OF THE CARD")) << terminal.picture();
  terminal.send(clear + "0\r" + clear + "600\r" + clear + "50\r");
  ASSERT_TRUE(shows(23, "Lines 1-23 of 43")) << terminal.picture();
  terminal.send("c");
  ASSERT_TRUE(shows(7, "CLICK OF THE SCOPE")) << terminal.picture();
  terminal.send(clear + "0.1 mil\r");
  ASSERT_TRUE(shows(9, "Clicks of 0.1 MIL")) << terminal.picture();
  terminal.send("m");
  ASSERT_TRUE(shows(7, "MODEL OF THE CARD")) << terminal.picture();
  terminal.send(clear + "point-mass\r" + clear + "g7\r" + clear + "0.243\r\r\r\r\r\r");
  ASSERT_TRUE(shows(15, "Coefficient 0.243")) << terminal.picture();
  std::string first_page = card_window(terminal);
  ASSERT_TRUE(terminal.press(sent_key::page_down));
  std::string second_page = card_window(terminal);

  terminal.send("p");
  ASSERT_TRUE(shows(13, "Make sure your printer")) << terminal.picture();
  terminal.send(sent_key::enter);
  ASSERT_TRUE(shows(25, "Esc to return")) << terminal.picture();
  terminal.send(sent_key::esc);
  ASSERT_TRUE(shows_main_table()) << terminal.picture();
  terminal.send("q");
  ASSERT_EQ(terminal.wait_for_exit(), 0);

  std::string card = output_of(folder.path(), "--card");
  EXPECT_NE(card, old_card);
  EXPECT_EQ(as_text(file_bytes(folder.file("card.prn"))), card);
  EXPECT_TRUE(card.starts_with(first_page)) << first_page << "\n---\n" << card;
  EXPECT_NE(card.find(second_page), std::string::npos) << second_page << "\n---\n" << card;
}
}  // namespace
