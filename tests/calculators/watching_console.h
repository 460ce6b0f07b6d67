// A scripted console that notes one piece of the screen each time the program waits
// for a key, so tests can see marks that a screen shows only while it waits.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "screen/text_screen.h"
#include "support/scripted_console.h"

class WatchingConsole : public ScriptedConsole {
 public:
  WatchingConsole(int watched_row, int watched_column, int watched_count)
      : row(watched_row), column(watched_column), count(watched_count) {}

  uint16_t read_key() override {
    seen.push_back(screen_text_at(row, column, count));
    seen_colours.push_back(screen_cell(row, column).colour);
    return ScriptedConsole::read_key();
  }
  bool was_seen(const std::string& text) const {
    return std::find(seen.begin(), seen.end(), text) != seen.end();
  }

  std::vector<std::string> seen;
  std::vector<int> seen_colours;

 private:
  int row;
  int column;
  int count;
};
