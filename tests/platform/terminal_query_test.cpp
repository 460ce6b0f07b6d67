// How the graph is shown: the terminal's answers read out of what it sends, the
// choice between a sixel image and Braille for each answer and setting, the bounded
// question itself, and keys typed meanwhile handed back to curses in their order.
#include "platform/terminal_query.h"

#include <curses.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/terminal_sixel.h"

namespace {
// What xterm -ti vt340 answers when window reports are allowed.
const std::string xterm_answers = "\033[6;20;10t\033[4;500;800t\033[?63;1;2;4;6;9;15;16;22;28c";

struct GraphicsCase {
  const char* name;
  const char* setting;  // KORDAX_GRAPHICS, nullptr when unset
  std::string answers;
  TerminalSize size;
  GraphicsChoice expected;
};

const TerminalSize plain_window{25, 80, 0, 0};
const GraphicsChoice braille{};

const GraphicsCase graphics_cases[] = {
    {"has 4, cell size told", nullptr, xterm_answers, plain_window, {true, 10, 20}},
    {"has 4, only the text area told",
     nullptr,
     "\033[4;560;960t\033[?62;4c",
     plain_window,
     {true, 12, 22}},
    {"has 4, size from the window", nullptr, "\033[?63;1;4c", {25, 80, 800, 500}, {true, 10, 20}},
    {"has 4, no size anywhere", nullptr, "\033[?63;1;4c", plain_window, braille},
    {"has no 4 (14 is not 4)", nullptr, "\033[6;20;10t\033[?62;1;6;9;14;22c", plain_window,
     braille},
    {"4 only as the terminal's class", nullptr, "\033[6;20;10t\033[?4;6c", plain_window, braille},
    {"no answer", nullptr, "", {25, 80, 800, 500}, braille},
    {"setting text", "text", xterm_answers, plain_window, braille},
    {"setting sixel, no answer", "sixel", "", plain_window, {true, 8, 14}},
    {"setting sixel, has no 4", "sixel", "\033[6;16;8t\033[?62;1c", plain_window, {true, 8, 16}},
    {"another setting asks", "auto", xterm_answers, plain_window, {true, 10, 20}},
    {"another setting asks, has no 4", "Sixel", "\033[?62;1c", plain_window, braille},
};

TEST(GraphicsChoiceTest, AnswersAndSettingChooseSixelOrBraille) {
  for (const GraphicsCase& c : graphics_cases) {
    std::string typed;
    TerminalAnswers answers = read_terminal_answers(c.answers, typed);
    GraphicsChoice choice = choose_graphics(graphics_setting(c.setting), answers, c.size);
    EXPECT_EQ(choice.sixel, c.expected.sixel) << c.name;
    EXPECT_EQ(choice.cell_width, c.expected.cell_width) << c.name;
    EXPECT_EQ(choice.cell_height, c.expected.cell_height) << c.name;
    EXPECT_EQ(typed, "") << c.name;
  }
}

TEST(GraphicsChoiceTest, KeysTypedAmongTheAnswersAreKeptInTheirOrder) {
  std::string typed;
  TerminalAnswers answers =
      read_terminal_answers("x\033OA\033[6;20;10t\033[3~q\033[?63;4c\033", typed);
  EXPECT_TRUE(answers.answered);
  EXPECT_TRUE(answers.sixel);
  EXPECT_EQ(answers.cell_width, 10);
  EXPECT_EQ(typed, "x\033OA\033[3~q\033");
}

// The terminal's side of the question: what it reads and what it answers.
class TerminalPipes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe(to_program), 0);
    ASSERT_EQ(pipe(from_program), 0);
  }
  void TearDown() override {
    for (int fd : {to_program[0], to_program[1], from_program[0], from_program[1]}) close(fd);
  }
  void answer(const std::string& bytes) {
    ASSERT_EQ(write(to_program[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  std::string questions_heard() {
    char buffer[64];
    ssize_t count = read(from_program[0], buffer, sizeof buffer);
    return count > 0 ? std::string(buffer, static_cast<std::size_t>(count)) : "";
  }
  int to_program[2] = {-1, -1};
  int from_program[2] = {-1, -1};
};

TEST_F(TerminalPipes, AnswersEndWithTheDeviceAttributesAndKeysAroundThemAreKept) {
  answer("g" + xterm_answers + "z");
  std::string typed;
  TerminalAnswers answers = ask_terminal(to_program[0], from_program[1], 200, typed);
  EXPECT_EQ(questions_heard(), "\033[16t\033[14t\033[c");
  EXPECT_TRUE(answers.sixel);
  EXPECT_EQ(answers.cell_height, 20);
  EXPECT_EQ(answers.area_width, 800);
  EXPECT_EQ(typed, "gz");
}

TEST_F(TerminalPipes, TerminalThatNeverAnswersGivesUpWithTheKeysTyped) {
  answer("ab");
  std::string typed;
  TerminalAnswers answers = ask_terminal(to_program[0], from_program[1], 50, typed);
  EXPECT_FALSE(answers.answered);
  EXPECT_FALSE(answers.sixel);
  EXPECT_EQ(typed, "ab");
}

TEST(TypedKeysHandedBack, CursesReadsThemInOrderWithKeySequencesAsKeys) {
  int input[2];
  ASSERT_EQ(pipe(input), 0);
  FILE* keyboard = fdopen(input[0], "r");
  FILE* display = std::fopen("/dev/null", "w");
  SCREEN* terminal = newterm("xterm", display, keyboard);
  ASSERT_NE(terminal, nullptr);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);

  hand_back_typed_keys("x\033OA\033[3~\033");
  struct Read {
    int result;
    wint_t value;
  };
  const Read expected[] = {{OK, 'x'}, {KEY_CODE_YES, KEY_UP}, {KEY_CODE_YES, KEY_DC}, {OK, 27}};
  for (const Read& key : expected) {
    wint_t value = 0;
    EXPECT_EQ(get_wch(&value), key.result);
    EXPECT_EQ(value, key.value);
  }
  wint_t value = 0;
  EXPECT_EQ(get_wch(&value), ERR);

  endwin();
  delscreen(terminal);
  std::fclose(display);
  std::fclose(keyboard);
  close(input[1]);
}
}  // namespace
