// The fixture of the database screen tests: a temporary folder, helpers to type
// names and numbers, and the pages read off the screens the program waited on.
#pragma once

#include <string>
#include <vector>

#include "screen/keys.h"
#include "screen/text_screen.h"
#include "support/scripted_console.h"
#include "support/test_folder.h"

namespace database_tests {

class DatabaseScreen : public ScreenTest {
 protected:
  // Clears the offered name and types another, ended by Enter.
  void type_name(const std::string& name) {
    for (int i = 0; i < 8; ++i) keyboard.type(keys::del);
    keyboard.type_text(name);
    keyboard.type(keys::enter);
  }
  void type_number(const std::string& number) {
    keyboard.type_text(number);
    keyboard.type(keys::enter);
  }
  TemporaryFolder folder;
};

// "PAGE n:listed" for each key waited for on the paging screen (no prompt on show).
inline std::vector<std::string> pages_seen(const std::vector<TextScreen>& screens) {
  std::vector<std::string> seen;
  for (const TextScreen& screen : screens) {
    if (!row_shows(screen, 3, "LOAD DATABASE") || row_shows(screen, 19, "Enter the number")) {
      continue;
    }
    int listed = 0;
    for (int row = 7; row <= 16; ++row) listed += row_shows(screen, row, "grain");
    std::string page_row = row_text(screen, 9);
    std::string label = page_row.substr(page_row.find("PAGE"));
    label = label.substr(0, label.find(' ', 5));
    seen.push_back(label + ":" + std::to_string(listed));
  }
  return seen;
}
}  // namespace database_tests
