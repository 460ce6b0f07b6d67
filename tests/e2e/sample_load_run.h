// The start the end-to-end tests share: the sample load in a fresh folder, the
// program started there, the title ended and the main table with its menu shown.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/pty_terminal.h"

// Waits until the row of the terminal's screen holds the text.
bool shows(PtyTerminal& terminal, int row, const std::string& text);
bool shows_title(PtyTerminal& terminal);
// The main table's heading and the menu below it.
bool shows_main_table(PtyTerminal& terminal);
// Ends the title with a key that does nothing else and waits for the main table.
bool reach_main_table(PtyTerminal& terminal);
// Presses the characters one at a time, each once the screen has settled from the
// last (the field editor empties the keyboard before each key).
bool type_key_by_key(PtyTerminal& terminal, const std::string& text);
// The letters and digits of a case's name, as a parameterized test's name.
std::string test_name_of(const char* name);

// A fresh folder holding the sample load as start.up; the test may add files before
// it starts the program there.
class SampleLoadRun : public ::testing::Test {
 protected:
  SampleLoadRun();

  // environment: "NAME=value" settings on top of the usual terminal ones.
  void start(const std::vector<std::string>& environment = {});
  // Starts the program and brings it to the main table.
  bool start_at_main_table(const std::vector<std::string>& environment = {});
  bool shows(int row, const std::string& text) { return ::shows(terminal, row, text); }
  bool shows_title() { return ::shows_title(terminal); }
  bool shows_main_table() { return ::shows_main_table(terminal); }
  bool reaches_main_table() { return reach_main_table(terminal); }

  ScratchFolder folder;
  std::string sample_load;  // the bytes of start.up as the test began
  PtyTerminal terminal;
};
