// The fixture of the database screen tests: a temporary folder, a console that
// keeps the screens it was asked for keys on, and helpers to type and read them.
#pragma once

#include <string>
#include <vector>

#include "screen/keys.h"
#include "screen/text_screen.h"
#include "support/scripted_console.h"
#include "support/test_folder.h"

namespace database_tests {

// A scripted console that keeps a copy of the screen each time a key is read, so
// a test can look at screens that are gone by the time the program returns.
using ScreenRows = std::vector<std::string>;  // rows 1-25 at [0]-[24]

class ScreenKeepingConsole : public ScriptedConsole {
 public:
  uint16_t read_key() override {
    ScreenRows rows;
    for (int row = 1; row <= screen_rows; ++row) rows.push_back(screen_row_text(row));
    screens.push_back(rows);
    return ScriptedConsole::read_key();
  }
  std::vector<ScreenRows> screens;  // as they were when each key was read
};

inline bool shows(const ScreenRows& rows, int row, const std::string& text) {
  return rows[static_cast<std::size_t>(row - 1)].find(text) != std::string::npos;
}

class DatabaseScreen : public ScreenTest {
 protected:
  DatabaseScreen() { use_console(keys); }
  // Clears the offered name and types another, ended by Enter.
  void type_name(const std::string& name) {
    for (int i = 0; i < 8; ++i) keys.type(keys::del);
    keys.type_text(name);
    keys.type(keys::enter);
  }
  void type_number(const std::string& number) {
    keys.type_text(number);
    keys.type(keys::enter);
  }
  TemporaryFolder folder;
  ScreenKeepingConsole keys;
};

// "PAGE n:listed" for each key read on the paging screen (no prompt on show).
inline std::vector<std::string> pages_seen(const std::vector<ScreenRows>& screens) {
  std::vector<std::string> seen;
  for (const ScreenRows& rows : screens) {
    if (!shows(rows, 3, "LOAD DATABASE") || shows(rows, 19, "Enter the number")) continue;
    int listed = 0;
    for (int row = 7; row <= 16; ++row) listed += rows[row - 1].find("grain") != std::string::npos;
    std::string label = rows[8].substr(rows[8].find("PAGE"));
    label = label.substr(0, label.find(' ', 5));
    seen.push_back(label + ":" + std::to_string(listed));
  }
  return seen;
}
}  // namespace database_tests
