// System: the working load is saved before the shell runs, so that a command run there
// (kordax --card) sees the load on screen; a save that fails is said first.
#include "shell/system_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "screen/keys.h"
#include "screen/text_screen.h"
#include "support/test_folder.h"

namespace {
class SystemCommand : public ScreenTest {
 protected:
  TemporaryFolder folder;
};

TEST_F(SystemCommand, TheShellSeesTheLoadOnScreen) {
  use_sample_load();
  write_whole_file("start.up", "an old load, not yet replaced");
  set_field_text(current_load.text.muzzle_velocity, sizeof current_load.text.muzzle_velocity,
                 "2950");
  run_system_command(display, current_load);
  EXPECT_EQ(keyboard.shells_run, 1);
  std::string saved = read_whole_file("start.up");
  ASSERT_EQ(saved.size(), 94u);
  EXPECT_EQ(saved.substr(66, 5), std::string("2950\0", 5));
  EXPECT_EQ(keyboard.keys_left(), 0u);
}

TEST_F(SystemCommand, AFailedSaveIsSaidBeforeTheShell) {
  use_sample_load();
  ASSERT_EQ(mkdir("start.up", 0755), 0);  // no file can take its place
  keyboard.type(keys::of_char(' '));
  run_system_command(display, current_load);
  EXPECT_EQ(keyboard.shells_run, 1);
  EXPECT_EQ(keyboard.keys_left(), 0u);
  ASSERT_FALSE(keyboard.shown.empty());
  EXPECT_EQ(row_text(keyboard.shown.back(), 12).substr(0, 25), "UNABLE TO SAVE START.UP: ");
  EXPECT_EQ(row_text(keyboard.shown.back(), 13).substr(0, 38),
            "The shell sees the load saved last. Hi");
}
}  // namespace
