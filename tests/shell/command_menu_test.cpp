// The command menu as a whole: what one command leaves behind in the field
// editor's reports never changes what a later command does.
#include "shell/command_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "screen/field_editor.h"
#include "screen/keys.h"
#include "screen/text_screen.h"
#include "shell/program.h"
#include "support/recorded_screen.h"
#include "support/test_folder.h"

namespace {
std::vector<uint16_t> keys_of(const std::string& typed) {
  std::vector<uint16_t> keys;
  for (char c : typed) keys.push_back(c == '\r' ? keys::enter : keys::of_char(c));
  return keys;
}

std::string picture(const TextScreen& screen) {
  std::string rows;
  for (int row = 1; row <= screen_rows; ++row) rows += row_text(screen, row) + "\n";
  return rows;
}

std::string enters(int count) {
  return std::string(static_cast<std::size_t>(count), '\r');
}

// A visit to one command (or start-up option) from start to Quit: a key ends the
// title, the command runs its usual course, then q quits.
struct Visit {
  const char* option;  // the first argument, or nullptr
  std::string typed;   // after the key that ends the title; '\r' is Enter
};

const Visit visits[] = {
    {nullptr, "e" + enters(7) + "q"},
    {nullptr, "l" + enters(9) + "q"},
    {nullptr, "pxq"},
    {nullptr, "r\x1bq"},
    {nullptr, "f\rq"},
    {nullptr, "o45.0\r8.00\r q"},
    {nullptr, "d\rxq"},
    {nullptr, "u02\r1\r1\r2\r2\rxq"},
    {nullptr, "hxq"},
    {nullptr, "z\r\r q"},
    {nullptr, "bbnq"},
    {nullptr, "c\rnq"},
    {nullptr, "g q"},
    {nullptr, "a20\r q"},
    {nullptr, "md\req"},
    {nullptr, "mn" + enters(7 + 9) + " q"},
    {nullptr, "sq"},
    {nullptr, "inq"},
    {nullptr, "; q"},
    {nullptr, "q"},
    {"-d", "\rxq"},
    {"-p", "xq"},
    {"-e", enters(7 + 9) + "q"},
};

class CommandMenu : public ScreenTest {
 protected:
  struct Course {
    std::vector<TextScreen> screens;  // as the program waited for each key
    std::size_t keys_left;            // typed but never read
  };

  // The course of the visit, started in a fresh folder with the sample load and
  // the reports cleared or as an earlier Esc, Up or Down left them.
  Course course_of(const Visit& visit, bool reports_left_set) {
    TemporaryFolder folder;
    write_whole_file("start.up",
                     read_whole_file(std::string(KORDAX_SOURCE_DIR) + "/examples/start.up"));
    the_screen = TextScreen{};
    keyboard.shown.clear();
    keyboard.type(keys::of_char(' '));
    for (uint16_t key : keys_of(visit.typed)) keyboard.type(key);
    clear_reports();
    if (reports_left_set) esc_report = up_report = down_report = 1;
    std::vector<const char*> arguments = {"kordax"};
    if (visit.option != nullptr) arguments.push_back(visit.option);
    try {
      run_program(static_cast<int>(arguments.size()), arguments.data());
    } catch (const ScriptExhausted&) {
      // already reported as a failure; the next visit goes on
    }
    Course course{keyboard.shown, keyboard.keys_left()};
    while (keyboard.keys_left() > 0) keyboard.read_key();
    return course;
  }
};

TEST_F(CommandMenu, EveryCommandBehavesAsWhenEnteredFreshWhateverReportsWereLeft) {
  for (const Visit& visit : visits) {
    std::string name = std::string(visit.option ? visit.option : "") + " ";
    for (char c : visit.typed)
      name += c == '\r' ? "<Enter>" : c == '\x1b' ? "<Esc>" : std::string(1, c);
    Course fresh = course_of(visit, false);
    EXPECT_EQ(fresh.keys_left, 0u) << name << ": the visit types only what it needs";
    EXPECT_TRUE(!fresh.screens.empty() && shows(fresh.screens.back(), 21, 5, " Environ, Load"))
        << name << " ends on the menu";
    Course after_esc = course_of(visit, true);
    EXPECT_EQ(after_esc.keys_left, 0u) << name;
    EXPECT_EQ(after_esc.screens.size(), fresh.screens.size()) << name;
    for (std::size_t i = 0; i < std::min(fresh.screens.size(), after_esc.screens.size()); ++i) {
      EXPECT_EQ(picture(after_esc.screens[i]), picture(fresh.screens[i])) << name << ", " << i;
      EXPECT_TRUE(after_esc.screens[i].cells == fresh.screens[i].cells) << name << ", " << i;
    }
  }
}
}  // namespace
