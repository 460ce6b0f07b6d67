// Test fixtures: a fresh temporary current directory, and the sample load.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <set>
#include <string>

#include "engine/load_state.h"
#include "screen/display.h"
#include "shell/program_state.h"
#include "support/scripted_console.h"

// Makes a fresh temporary directory the current one; removes it afterwards.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::string& path() const { return folder; }

 private:
  std::string folder;
  std::string previous;
};

std::string read_whole_file(const std::string& path);
// The names in the current folder, hidden ones included (not "." and "..").
std::set<std::string> folder_entries();
// The inode of a file, 0 when there is none: a new inode means the file was replaced.
ino_t inode_of(const std::string& path);
void write_whole_file(const std::string& path, const std::string& bytes);

// The sample load (.308 Winchester, 150 grain, BC .418, 2800 ft/s, 24-inch barrels,
// sight 1.5, zero 200, sea level, 59 F, 29.53 inHg, 10 mph at 90 degrees, step 50)
// put into the working load's texts, parsed and derived.
void use_sample_load(LoadSlot& load);

// A clean screen and console for a screen test: the scripted console shows the display,
// the screen blue with white text, and a fresh program whose parts the tests name as
// the program's screens are handed them.
class ScreenTest : public ::testing::Test {
 protected:
  ScreenTest();
  void use_sample_load() { ::use_sample_load(current_load); }
  ScriptedConsole keyboard;
  Display display{keyboard};
  Program program;
  LoadSlot& current_load = program.loads.slots[0];
  LoadSlot& second_load = program.loads.slots[1];
  LoadSlot (&load_slots)[2] = program.loads.slots;
  int16_t& slot_select = program.loads.slot_select;
  TableFileName& table_file_name = program.table_file_name;
  GraphCanvas& graph_canvas = program.graph_canvas;
};
