// Test fixtures: temporary current directories, whole files and the sample load.
#include "support/test_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/load_state.h"
#include "screen/field_editor.h"
#include "screen/screen_kit.h"
#include "screen/text_screen.h"

// Gives tests a place and a state to start from. A TemporaryFolder moves the whole process into a
// new directory for its lifetime, so the file helpers and the program can use bare names there.
// The sample load is read from the source tree, and ScreenTest prepares the display.
TemporaryFolder::TemporaryFolder() {
  previous = std::filesystem::current_path().string();
  // mkdtemp writes the final name over the X's, so it needs a string it may change.
  std::string pattern = (std::filesystem::temp_directory_path() / "kordax-test-XXXXXX").string();
  folder = mkdtemp(pattern.data());
  std::filesystem::current_path(folder);
}

TemporaryFolder::~TemporaryFolder() {
  // Leaves the folder before deleting it, so the process is not left in a directory that is gone.
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
}

// A file that cannot be opened reads as an empty string.
std::string read_whole_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::set<std::string> folder_entries() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

ino_t inode_of(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

void write_whole_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

void use_sample_load(LoadSlot& load) {
  std::string bytes = read_whole_file(std::string(KORDAX_SOURCE_DIR) + "/examples/start.up");
  // Clears what an earlier load left, before the texts are set and the numbers worked out from
  // them.
  load = LoadSlot{};
  load.text = image_from_bytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  parse_slot_fields(load);
  derive_load(load);
}

ScreenTest::ScreenTest() {
  set_colours(display, ColourPair{white, blue});
  clear_screen(display);
}
