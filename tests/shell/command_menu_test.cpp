// The command menu as a whole: what one command leaves behind, in the field editor's
// reports or anywhere else, never changes what a later command does.
#include "shell/command_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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

// The screen as its text, for a readable failure, and cell by cell, colours included.
void expect_same_screen(const TextScreen& seen, const TextScreen& fresh, const std::string& where) {
  EXPECT_EQ(picture(seen), picture(fresh)) << where;
  EXPECT_TRUE(seen.cells == fresh.cells) << where;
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

std::string name_of(const Visit& visit) {
  std::string name = std::string(visit.option ? visit.option : "") + " ";
  for (char c : visit.typed)
    name += c == '\r' ? "<Enter>" : c == '\x1b' ? "<Esc>" : std::string(1, c);
  return name;
}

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

  // The course of the visit, started in a fresh folder with the sample load and an
  // empty database (which opening the database makes).
  Course course_of(const Visit& visit) {
    TemporaryFolder folder;
    write_whole_file("start.up",
                     read_whole_file(std::string(KORDAX_SOURCE_DIR) + "/examples/start.up"));
    write_whole_file("kordax.dta", "");
    display.screen = TextScreen{};
    keyboard.shown.clear();
    keyboard.type(keys::of_char(' '));
    for (uint16_t key : keys_of(visit.typed)) keyboard.type(key);
    std::vector<const char*> arguments = {"kordax"};
    if (visit.option != nullptr) arguments.push_back(visit.option);
    try {
      run_program(display, program, static_cast<int>(arguments.size()), arguments.data());
    } catch (const ScriptExhausted&) {
      // already reported as a failure; the next visit goes on
    }
    Course course{keyboard.shown, keyboard.keys_left()};
    while (keyboard.keys_left() > 0) keyboard.read_key();
    return course;
  }
};

TEST_F(CommandMenu, EveryCommandEndsOnTheMenuAndBehavesTheSameEachTime) {
  for (const Visit& visit : visits) {
    std::string name = name_of(visit);
    Course fresh = course_of(visit);
    EXPECT_EQ(fresh.keys_left, 0u) << name << ": the visit types only what it needs";
    EXPECT_TRUE(!fresh.screens.empty() && shows(fresh.screens.back(), 21, 5, " Environ, Load"))
        << name << " ends on the menu";
    Course again = course_of(visit);
    EXPECT_EQ(again.keys_left, 0u) << name;
    EXPECT_EQ(again.screens.size(), fresh.screens.size()) << name;
    for (std::size_t i = 0; i < std::min(fresh.screens.size(), again.screens.size()); ++i) {
      expect_same_screen(again.screens[i], fresh.screens[i], name + ", " + std::to_string(i));
    }
  }
}

// Each visit ends on the menu with the load as it found it, so the command visited
// next must show what it shows when the program has just started.
TEST_F(CommandMenu, EveryCommandBehavesAsWhenEnteredFreshWhateverCommandCameBefore) {
  for (const Visit& later : visits) {
    if (later.option != nullptr) continue;
    Course fresh = course_of(later);
    std::size_t later_screens = fresh.screens.size() - 1;  // all but the title
    for (const Visit& earlier : visits) {
      if (earlier.typed == "q") continue;
      std::string name = name_of(earlier) + " then " + name_of(later);
      std::string without_quit = earlier.typed.substr(0, earlier.typed.size() - 1);
      Course both = course_of({earlier.option, without_quit + later.typed});
      EXPECT_EQ(both.keys_left, 0u) << name;
      ASSERT_GE(both.screens.size(), later_screens) << name;
      std::size_t later_part = both.screens.size() - later_screens;
      for (std::size_t i = 0; i < later_screens; ++i) {
        expect_same_screen(both.screens[later_part + i], fresh.screens[1 + i],
                           name + ", " + std::to_string(i));
      }
    }
  }
}

// Every way of printing, with a printer command that fails: the failure is shown
// with the destination and the reason, a key is waited for, and the command then
// goes on as it would after a printout.
TEST_F(CommandMenu, EveryPrintPathShowsAFailedPrintoutAndWaitsForAKey) {
  const std::string thirty_caliber =
      "190.0\r258.0\r150.0\r1.100\r.308\r2.494\r3.250\r.000\r.000\r24.0\r";
  const Visit print_visits[] = {
      {nullptr, "r  q"},                          // Print
      {nullptr, "pp q"},                          // Param
      {nullptr, "iyy" + enters(11) + "ip q"},     // Rifle, entered first
      {nullptr, "u01\r1\r1\rdp q"},               // Groups
      {nullptr, "a20\rp  q"},                     // Lead
      {nullptr, "mn" + enters(7 + 9) + "p  q"},   // Compare
      {nullptr, "hp1\r  q"},                      // Charge: forms
      {nullptr, "ho  " + thirty_caliber + " q"},  // Charge: one form, then input
  };
  setenv("KORDAX_PRINTER", "|false", 1);
  for (const Visit& visit : print_visits) {
    Course course = course_of(visit);
    EXPECT_EQ(course.keys_left, 0u) << visit.typed;
    EXPECT_TRUE(!course.screens.empty() && shows(course.screens.back(), 21, 5, " Environ, Load"))
        << visit.typed << " ends on the menu";
    int failures_shown = 0;
    for (const TextScreen& screen : course.screens) {
      failures_shown += row_shows(screen, 13, "UNABLE TO PRINT TO |false") &&
                        row_shows(screen, 14, "exit status 1");
    }
    EXPECT_EQ(failures_shown, 1) << visit.typed;
  }
  unsetenv("KORDAX_PRINTER");
}
}  // namespace
