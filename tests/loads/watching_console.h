// A scripted console that keeps a copy of the screen each time a key is read, so
// a test can look at screens that are gone by the time the program returns.
#pragma once

#include <string>
#include <vector>

#include "screen/text_screen.h"
#include "support/scripted_console.h"

using ScreenRows = std::vector<std::string>;  // rows 1-25 at [0]-[24]

class WatchingConsole : public ScriptedConsole {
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
