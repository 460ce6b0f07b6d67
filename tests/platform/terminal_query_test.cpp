// How the graph is shown: the terminal's answers taken by the key reader, and the choice
// between a sixel image, a kitty graphics image and Braille for each answer, window
// and setting.
#include "platform/terminal_query.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/terminal_keys.h"

namespace {
// What xterm -ti vt340 answers when window reports are allowed.
const std::string xterm_answers = "\033[6;20;10t\033[4;500;800t\033[?63;1;2;4;6;9;15;16;22;28c";
// What kitty answers: the graphics query, the sizes, attributes without 4.
const std::string kitty_answers = "\033_Gi=31;OK\033\\\033[6;24;12t\033[4;600;960t\033[?62;c";

// The answers a key reader takes from bytes that arrive in one piece.
TerminalAnswers answers_in(const std::string& bytes) {
  // A fresh reader for each call, so an answer taken in one case cannot carry over into the next.
  KeyReader reader;
  // Each byte gets the same time, so the reader sees no pause that could cut a sequence or turn
  // its Esc into the Esc key.
  for (char byte : bytes) take_byte(reader, static_cast<uint8_t>(byte), 0);
  // A quiet as long as sequence_quiet lets the reader settle whatever it still holds before the
  // queue is looked at.
  take_quiet(reader, sequence_quiet);
  // A key left in the queue would mean that part of an answer was read as typing.
  EXPECT_EQ(reader.count, 0u) << testing::PrintToString(bytes);
  return reader.decoder.answers;
}

// One row of the table: the setting, the terminal's answers and the window's size go in, and the
// expected choice comes out.
struct GraphicsCase {
  const char* name;
  const char* setting;  // KORDAX_GRAPHICS, nullptr when unset
  std::string answers;
  TerminalSize size;
  // Width comes before height here, while the size answers in the strings give height first:
  // "6;20;10t" is a cell 10 wide and 20 high.
  GraphicsChoice expected;
};

// Rows, columns, then the window's width and height in pixels. The zeros mean no pixel size is
// known, so the image size has to come from the answers or from the fallback of a forced setting.
const TerminalSize plain_window{25, 80, 0, 0};
const GraphicsChoice braille{};
// Names for the first and last members of GraphicsChoice, so that the kitty rows below can be read
// without counting positions.
constexpr bool no_sixel = false, kitty = true;

// The image covers 80 x 25 cells. A 10 x 20 cell gives 800 x 500. A text area within bounds goes
// before the cell size: with 8-pixel cells the width would be 640, but an area of 674 is used as
// told. In a larger window only the share of 80 x 25 counts: 843 pixels over 100 columns give 843
// * 80 / 100 = 674, and 480 over 30 rows give 400. The largest cell taken, 128 x 256, gives 10240
// x 6400. A forced setting with no usable size falls back to 640 x 350; unforced, the same lack
// gives Braille.
const GraphicsCase graphics_cases[] = {
    {"has 4, cell size told", nullptr, xterm_answers, plain_window, {true, 800, 500}},
    {"has 4, only the text area told",
     nullptr,
     "\033[4;560;960t\033[?62;4c",
     plain_window,
     {true, 960, 560}},
    {"cells a fraction wider than told: the text area",
     nullptr,
     "\033[6;16;8t\033[4;400;674t\033[?62;4c",
     plain_window,
     {true, 674, 400}},
    {"the text area's share of a larger terminal",
     nullptr,
     "\033[6;16;8t\033[4;480;843t\033[?62;4c",
     {30, 100, 0, 0},
     {true, 674, 400}},
    {"text area out of bounds: the cell size",
     nullptr,
     "\033[6;16;8t\033[4;500;40000t\033[?62;4c",
     plain_window,
     {true, 640, 400}},
    {"has 4, size from the window", nullptr, "\033[?63;1;4c", {25, 80, 800, 500}, {true, 800, 500}},
    {"has 4, no size anywhere", nullptr, "\033[?63;1;4c", plain_window, braille},
    {"has no 4 (14 is not 4)", nullptr, "\033[6;20;10t\033[?62;1;6;9;14;22c", plain_window,
     braille},
    {"4 only as the terminal's class", nullptr, "\033[6;20;10t\033[?4;6c", plain_window, braille},
    {"no answer", nullptr, "", {25, 80, 800, 500}, braille},
    {"setting text", "text", xterm_answers, plain_window, braille},
    {"setting sixel, no answer", "sixel", "", plain_window, {true, 640, 350}},
    {"setting sixel, has no 4", "sixel", "\033[6;16;8t\033[?62;1c", plain_window, {true, 640, 400}},
    {"another setting asks", "auto", xterm_answers, plain_window, {true, 800, 500}},
    {"another setting asks, has no 4", "Sixel", "\033[?62;1c", plain_window, braille},
    {"largest cell", nullptr, "\033[6;256;128t\033[?62;4c", plain_window, {true, 10240, 6400}},
    {"cell too high, text area used",
     nullptr,
     "\033[6;257;10t\033[4;500;800t\033[?62;4c",
     plain_window,
     {true, 800, 500}},
    {"cell too wide, nothing else", nullptr, "\033[6;20;129t\033[?62;4c", plain_window, braille},
    {"text area too large", nullptr, "\033[4;500;40000t\033[?62;4c", plain_window, braille},
    {"text area of cells too large", nullptr, "\033[4;32767;32767t\033[?62;4c", plain_window,
     braille},
    {"window of cells too large", nullptr, "\033[?62;4c", {25, 80, 65535, 65535}, braille},
    {"window of no columns", nullptr, "\033[?62;4c", {25, 0, 800, 500}, braille},
    {"forced sixel, cells too large everywhere",
     "sixel",
     "\033[6;1000;1000t",
     {25, 80, 65535, 65535},
     {true, 640, 350}},
    {"text area in a larger window",
     nullptr,
     "\033[4;600;1000t\033[?62;4c",
     {30, 100, 0, 0},
     {true, 800, 500}},
    {"kitty graphics answered", nullptr, kitty_answers, plain_window, {no_sixel, 960, 600, kitty}},
    {"kitty graphics and sixel: sixel",
     nullptr,
     "\033_Gi=31;OK\033\\" + xterm_answers,
     plain_window,
     {true, 800, 500}},
    {"kitty graphics refused",
     nullptr,
     "\033_Gi=31;ENOTSUPPORTED\033\\\033[?62;c",
     {25, 80, 800, 500},
     braille},
    {"kitty graphics, no size anywhere", nullptr, "\033_Gi=31;OK\033\\\033[?62;c", plain_window,
     braille},
    {"setting kitty, no answer", "kitty", "", plain_window, {no_sixel, 640, 350, kitty}},
    {"setting kitty, sixel offered",
     "kitty",
     xterm_answers,
     plain_window,
     {no_sixel, 800, 500, kitty}},
};

// Settings match by exact spelling: "Sixel" and "auto" behave as if unset, leaving the choice to
// the answers. When both kinds of image are offered, sixel wins unless the setting is kitty.
TEST(GraphicsChoiceTest, AnswersAndSettingChooseSixelOrBraille) {
  for (const GraphicsCase& c : graphics_cases) {
    // The answers pass through the real key reader, so a change in how it parses them can fail
    // these cases too.
    GraphicsChoice choice =
        choose_graphics(graphics_setting(c.setting), answers_in(c.answers), c.size);
    EXPECT_EQ(choice.sixel, c.expected.sixel) << c.name;
    EXPECT_EQ(choice.width, c.expected.width) << c.name;
    EXPECT_EQ(choice.height, c.expected.height) << c.name;
    EXPECT_EQ(choice.kitty, c.expected.kitty) << c.name;
  }
}

// The attributes request must stay last: its answer is what marks the terminal as having answered,
// so a size asked for after it could arrive once nobody waits. The argument only adds the kitty
// query in front; the rest is the same either way.
TEST(GraphicsChoiceTest, TheQuestionsAskSizesBeforeTheAttributesThatEndTheAnswers) {
  EXPECT_EQ(terminal_questions(true),
            "\033_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\033\\\033[16t\033[14t\033[c");
  EXPECT_EQ(terminal_questions(false), "\033[16t\033[14t\033[c");
}

TEST(GraphicsChoiceTest, MultiplexersAndTheLinuxConsoleAreNotSentKittyGraphics) {
  // Values of TERM, TMUX and STY, with nullptr for a variable that is not set, and whether kitty
  // graphics may be sent there.
  struct Place {
    const char *term, *tmux, *sty;
    bool reached;
  };
  const char* tmux = "/tmp/tmux-1000/default,4242,0";
  // TMUX or STY being set is enough to refuse, even when TERM names kitty itself. Otherwise the
  // start of TERM decides: "linux-16color" is refused, "xterm-linux" is not, and an unset TERM is
  // allowed.
  for (Place p :
       {Place{"xterm-kitty", nullptr, nullptr, true},
        Place{"xterm-256color", nullptr, nullptr, true}, Place{nullptr, nullptr, nullptr, true},
        Place{"xterm-kitty", tmux, nullptr, false},
        Place{"xterm-256color", nullptr, "4242.pts-0.host", false},
        Place{"tmux-256color", nullptr, nullptr, false},
        Place{"screen.xterm-256color", nullptr, nullptr, false},
        Place{"screen", nullptr, nullptr, false}, Place{"linux", nullptr, nullptr, false},
        Place{"linux-16color", nullptr, nullptr, false},
        Place{"xterm-linux", nullptr, nullptr, true}}) {
    EXPECT_EQ(kitty_graphics_reach_terminal(p.term, p.tmux, p.sty), p.reached)
        << (p.term ? p.term : "-") << " " << (p.tmux ? "TMUX" : "") << (p.sty ? "STY" : "");
  }
}

TEST(GraphicsChoiceTest, TerminalsThatSpeakKittyGraphicsAreKnownByTheirNames) {
  struct Names {
    const char *term, *term_program;
    bool kitty;
  };
  // Either variable can identify the terminal, which matters where TERM is only the general
  // "xterm-256color". TERM has to match as a whole: "xterm-kitty-not" begins with a known name and
  // is still refused.
  for (Names n :
       {Names{"xterm-kitty", nullptr, true}, Names{"xterm-ghostty", nullptr, true},
        Names{"xterm-256color", "ghostty", true}, Names{"xterm-256color", "WezTerm", true},
        Names{"xterm-256color", "vscode", false}, Names{"xterm-kitty-not", nullptr, false},
        Names{nullptr, nullptr, false}}) {
    EXPECT_EQ(kitty_graphics_terminal(n.term, n.term_program), n.kitty)
        << (n.term ? n.term : "-") << " " << (n.term_program ? n.term_program : "-");
  }
}
}  // namespace
