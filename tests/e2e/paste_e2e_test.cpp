// Pastes in a terminal that marks them, arriving in pieces as over a slow link: text
// for the field they began in and nothing else, whatever their size, line breaks and
// cuts; and the terminal's answers cut likewise, which type nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "e2e/sample_load_run.h"

namespace {
const std::string paste_start = "\033[200~", paste_end = "\033[201~";

bool file_exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

class PasteInTerminal : public SampleLoadRun {
 protected:
  // Sends the bytes cut as SSH cuts them: pieces of 16 to 4096 bytes, 10 to 50 ms apart.
  void send_in_pieces(const std::string& bytes) {
    constexpr std::size_t sizes[] = {16, 37, 700, 4096, 23};
    constexpr int pauses[] = {10, 30, 50};
    for (std::size_t at = 0, i = 0; at < bytes.size(); at += sizes[i % 5], ++i) {
      terminal.send(bytes.substr(at, sizes[i % 5]));
      std::this_thread::sleep_for(std::chrono::milliseconds(pauses[i % 3]));
    }
  }
  // Sends each piece a pause longer than the Esc delay after the one before.
  void send_with_pauses(const std::vector<std::string>& pieces, int milliseconds = 80) {
    for (const std::string& piece : pieces) {
      terminal.send(piece);
      std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
  }
  bool in_load_editor_at_the_cartridge_name() {
    if (!start_at_main_table()) return false;
    terminal.send("l");
    if (!shows(3, "LOAD/RIFLE VARIABLES")) return false;
    for (int row = 7; row < 15; ++row) {
      if (!terminal.press(sent_key::down)) return false;
    }
    return row_holds(terminal, 15, "->");
  }
};

// The paste that, read as keys after its line break, opened System and ran its next line.
TEST_F(PasteInTerminal, ALineBreakDoesNotLetThePasteOutOfItsField) {
  ASSERT_TRUE(in_load_editor_at_the_cartridge_name()) << terminal.picture();
  std::string filler(300, 'x');
  send_in_pieces(paste_start + "Lapua\r" + "s\rtouch pasted-command-ran\r" + filler + "\r\n" +
                 "qqqq\033eeeg\t" + paste_end);
  ASSERT_TRUE(terminal.wait_until([&] { return terminal.text_at(15, 48, 5) == "Lapua"; }))
      << terminal.picture();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  terminal.wait_until([] { return false; }, 300);
  EXPECT_TRUE(row_holds(terminal, 3, "LOAD/RIFLE VARIABLES")) << terminal.picture();
  EXPECT_TRUE(row_holds(terminal, 15, "->")) << terminal.picture();
  EXPECT_EQ(terminal.text_at(15, 48, 15), "LapuaWinchester");
  EXPECT_FALSE(file_exists(folder.file("pasted-command-ran")));
  terminal.send(sent_key::enter);
  ASSERT_TRUE(shows_main_table()) << terminal.picture();
  EXPECT_TRUE(row_holds(terminal, 3, "LapuaWinchester"));
}

TEST_F(PasteInTerminal, APasteWhereNoFieldIsEditedIsDroppedWhole) {
  ASSERT_TRUE(start_at_main_table()) << terminal.picture();
  std::string table = terminal.snapshot();
  send_in_pieces(paste_start + "gsqe\rl" + std::string(5000, 'q') + paste_end);
  terminal.wait_until([] { return false; }, 500);
  EXPECT_FALSE(terminal.wait_for_exit(0)) << "a q of the paste quit";
  EXPECT_EQ(terminal.snapshot(), table) << terminal.picture();
  terminal.send("q");
  EXPECT_EQ(terminal.wait_for_exit(), 0);
}

TEST_F(PasteInTerminal, AMegabyteIntoAFieldOfThreeCellsRingsOnce) {
  ASSERT_TRUE(in_load_editor_at_the_cartridge_name()) << terminal.picture();
  ASSERT_TRUE(terminal.press(sent_key::up));  // the zero range, of three cells
  ASSERT_TRUE(row_holds(terminal, 14, "<-")) << terminal.picture();
  std::string digits;
  for (int i = 0; digits.size() < (1 << 20); ++i) digits += std::to_string(i % 10);
  terminal.send(paste_start + digits + paste_end);
  ASSERT_TRUE(terminal.wait_until([&] { return terminal.bells() > 0; })) << terminal.picture();
  terminal.wait_until([] { return false; }, 500);
  EXPECT_EQ(terminal.bells(), 1);
  EXPECT_EQ(terminal.text_at(14, 48, 3), "012") << terminal.picture();
  EXPECT_TRUE(row_holds(terminal, 14, "<-"));
  terminal.send(sent_key::backspace);
  ASSERT_TRUE(terminal.wait_until([&] { return terminal.text_at(14, 48, 3) == "01 "; }))
      << terminal.picture();
}
// GNU screen's description, like foot's, kitty's and rxvt's, names no paste marks: the
// terminal, which marks pastes only when asked as xterm is, must still be asked, so that
// what is pasted at the main menu runs nothing.
TEST_F(PasteInTerminal, TerminalsWhoseDescriptionNamesNoPasteMarksMarkPastesToo) {
  ASSERT_TRUE(start_at_main_table({"TERM=screen-256color"})) << terminal.picture();
  std::string table = terminal.snapshot();
  std::string text = "Stouch pasted-command-ran\r";
  bool asked = terminal.received().find("\033[?2004h") != std::string::npos;
  terminal.send(asked ? paste_start + text + paste_end : text);
  terminal.wait_until([] { return false; }, 500);
  EXPECT_EQ(terminal.snapshot(), table) << terminal.picture();
  EXPECT_FALSE(file_exists(folder.file("pasted-command-ran")));
  terminal.send("q");
  EXPECT_EQ(terminal.wait_for_exit(), 0);
}

// Both marks cut by pauses (the end mark right after its Esc): the paste is text for the
// field, and the key typed after it is a key again.
TEST_F(PasteInTerminal, MarksCutByASlowLinkStillEncloseThePaste) {
  ASSERT_TRUE(in_load_editor_at_the_cartridge_name()) << terminal.picture();
  send_with_pauses({"\033[2", "00~29", "00 S\033", "[201~"});
  terminal.send("x");
  ASSERT_TRUE(terminal.wait_until([&] { return terminal.text_at(15, 48, 7) == "2900 Sx"; }))
      << terminal.picture();
  EXPECT_TRUE(row_holds(terminal, 3, "LOAD/RIFLE VARIABLES")) << terminal.picture();
  EXPECT_TRUE(row_holds(terminal, 15, "->")) << terminal.picture();
}

// The answers a terminal gives to questions, a byte at a time or cut after their
// introducer: their letters (G graphs, ; helps, c compares) never act.
TEST_F(PasteInTerminal, AnswersCutByASlowLinkTypeNothing) {
  ASSERT_TRUE(start_at_main_table()) << terminal.picture();
  std::string table = terminal.snapshot();
  send_with_pauses({"\033_", "Gi=31;OK\033\\"}, 30);
  std::vector<std::string> one_by_one;
  for (char byte : std::string("\033P1$r0;1m\033\\\033[?63;4c")) one_by_one.emplace_back(1, byte);
  send_with_pauses(one_by_one, 10);
  send_with_pauses({"\033[200~", "S exit", "\033[201~"}, 80);
  terminal.wait_until([] { return false; }, 500);
  EXPECT_EQ(terminal.snapshot(), table) << terminal.picture();
  terminal.send("q");
  EXPECT_EQ(terminal.wait_for_exit(), 0);
}
}  // namespace
