// The editors as the user reaches them: the -e start-up option and the E and L
// commands of the menu, with the main table and start.up showing the edits.
#include <gtest/gtest.h>

#include <filesystem>

#include "loads/form_test_support.h"
#include "shell/program.h"

namespace {
class EditorCommands : public FormTest {
 protected:
  EditorCommands() {
    std::filesystem::copy_file(std::string(KORDAX_SOURCE_DIR) + "/examples/start.up",
                               folder.path() + "/start.up");
  }
  int run(const char* option) {
    const char* argv[] = {"kordax", option};
    return run_program(display, program, option == nullptr ? 1 : 2, argv);
  }
  std::string saved_field(std::size_t offset, std::size_t characters) {
    return read_whole_file("start.up").substr(offset, characters);
  }
  // The range and velocity columns of a main table row.
  static std::string range_at(const TextScreen& table, int row) {
    return text_at(table, row, 5, 4);
  }
  static std::string velocity_at(const TextScreen& table, int row) {
    return text_at(table, row, 15, 4);
  }

  TemporaryFolder folder;
};

TEST_F(EditorCommands, StartOptionEditsTheLoadReadFromStartUp) {
  type(keys::enter);  // ends the title screen
  type(keys::up);
  type(typed_over("25", 3));
  type(keys::enter);
  type(typed_over("3000", 4));
  type(keys::esc);
  type(keys::esc);  // quits from the main screen
  EXPECT_EQ(run("-E"), 0);
  EXPECT_EQ(keyboard.keys_left(), 0u);
  const TextScreen& environment = screen_showing(3, "ENVIRONMENTAL VARIABLES");
  EXPECT_EQ(text_at(environment, 9, 48, 5), "29.53");
  EXPECT_EQ(text_at(environment, 13, 48, 3), "50 ");
  const TextScreen& load = screen_showing(3, "LOAD/RIFLE VARIABLES");
  EXPECT_EQ(text_at(load, 3, 30, 20), "LOAD/RIFLE VARIABLES");
  EXPECT_EQ(text_at(load, 15, 48, 15), ".308 Winchester");
  const TextScreen& table = before_last_key();
  EXPECT_EQ(range_at(table, 9), "  25");
  EXPECT_EQ(range_at(table, 18), " 250");
  EXPECT_EQ(velocity_at(table, 8), "3000");
  EXPECT_EQ(saved_field(offsetof(LoadImage, step_distance), 4), std::string("25 \0", 4));
  EXPECT_EQ(saved_field(offsetof(LoadImage, muzzle_velocity), 5), std::string("3000\0", 5));
}

// The wind turned from across to head-on: E and L are each followed by the corrections,
// so the table's muzzle velocity loses the 14.67 ft/s of a 10 mph headwind.
TEST_F(EditorCommands, MenuCommandsEditAndTheTableShowsTheCorrectedLoad) {
  type(keys::enter);
  type(keys::of_char('e'));
  for (int row = 0; row < 4; ++row) type(keys::down);
  type(typed_over("0", 3));
  type(keys::esc);
  type(keys::of_char('L'));
  type(typed_over("3000", 4));
  type(keys::esc);
  type(keys::of_char('q'));
  EXPECT_EQ(run(nullptr), 0);
  EXPECT_EQ(keyboard.keys_left(), 0u);
  EXPECT_EQ(velocity_at(screen_showing(7, "RANGE    VELOC"), 8), "2800");
  const TextScreen& after_environment =
      screen_showing(7, "RANGE    VELOC", &screen_showing(3, "ENVIRONMENTAL VARIABLES"));
  EXPECT_EQ(velocity_at(after_environment, 8), "2785");
  EXPECT_EQ(velocity_at(before_last_key(), 8), "2985");
  EXPECT_EQ(saved_field(offsetof(LoadImage, wind_angle), 4), std::string("0  \0", 4));
  EXPECT_EQ(saved_field(offsetof(LoadImage, muzzle_velocity), 5), std::string("3000\0", 5));
}
}  // namespace
