// Printers that take nothing: a pipe whose reader has stopped, a pipe nobody reads, a
// printer command that never ends. A hang-up or termination signal still ends the
// program at once (the load saved, the command's processes ended), Esc gives up such a
// print, and a pipe nobody reads is a printer that is not ready.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "e2e/sample_load_run.h"

namespace {
// A named pipe in the folder, with a reader that reads nothing and is already full, so
// that the program's write finds no room.
class StoppedReader {
 public:
  explicit StoppedReader(const std::string& path) {
    mkfifo(path.c_str(), 0600);
    reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    int filler = open(path.c_str(), O_WRONLY | O_NONBLOCK);
    std::string block(4096, 'x');
    while (write(filler, block.data(), block.size()) > 0) {
    }
    close(filler);
  }
  ~StoppedReader() { close(reader); }
  StoppedReader(const StoppedReader&) = delete;
  StoppedReader& operator=(const StoppedReader&) = delete;

 private:
  int reader = -1;
};

// The shell of the printer command writes its process group's number here.
const std::string command_group_file = "printer.group";
const std::string endless_command = "|echo $$ > " + command_group_file + "; sleep 600; :";

// True when no process of the group is alive (an ended one may wait a while as a zombie
// for a parent that reaps it).
bool group_alive(pid_t group) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) continue;
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    char state = 0;
    pid_t parent = 0, process_group = 0;
    fields >> state >> parent >> process_group;
    if (process_group == group && state != 'Z' && state != 'X') return true;
  }
  return false;
}

bool group_gone(pid_t group) {
  for (int i = 0; i < 100; ++i) {
    if (!group_alive(group)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

class StuckPrinter : public SampleLoadRun {
 protected:
  // Starts printing the table to the destination and waits for the box of the print.
  bool printing_to(const std::string& destination) {
    if (!start_at_main_table({"KORDAX_PRINTER=" + destination})) return false;
    terminal.send("r");
    if (!shows(13, "Make sure")) return false;
    terminal.send(" ");
    return shows(13, "STAND BY....  PRINTING!");
  }
  pid_t command_group() {
    for (int i = 0; i < 200; ++i) {
      std::string number = file_bytes(folder.file(command_group_file));
      if (!number.empty() && number.back() == '\n') return std::stoi(number);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
  }
  void expect_ended_within_a_second_with_the_load_saved(int signal_number) {
    ino_t before = inode_of(folder.file("start.up"));
    auto start = std::chrono::steady_clock::now();
    terminal.signal_program(signal_number);
    EXPECT_EQ(terminal.wait_for_exit(5000), 0) << terminal.picture();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    EXPECT_NE(inode_of(folder.file("start.up")), before);
    EXPECT_EQ(file_bytes(folder.file("start.up")), sample_load);
  }
};

class StuckPrinterSignalled : public StuckPrinter, public ::testing::WithParamInterface<int> {};

TEST_P(StuckPrinterSignalled, EndsAPrintToAPipeThatIsNotRead) {
  StoppedReader reader(folder.file("printer.fifo"));
  ASSERT_TRUE(printing_to("printer.fifo")) << terminal.picture();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  expect_ended_within_a_second_with_the_load_saved(GetParam());
}

INSTANTIATE_TEST_SUITE_P(TermAndHangUp, StuckPrinterSignalled, ::testing::Values(SIGTERM, SIGHUP));

TEST_F(StuckPrinter, ASignalEndsAPrinterCommandThatNeverEndsAndItsProcesses) {
  ASSERT_TRUE(printing_to(endless_command)) << terminal.picture();
  pid_t group = command_group();
  ASSERT_GT(group, 0);
  expect_ended_within_a_second_with_the_load_saved(SIGTERM);
  EXPECT_TRUE(group_gone(group));
}

TEST_F(StuckPrinter, EscGivesUpAPrintThatMakesNoProgress) {
  ASSERT_TRUE(printing_to(endless_command)) << terminal.picture();
  pid_t group = command_group();
  ASSERT_GT(group, 0);
  terminal.send(sent_key::esc);
  ASSERT_TRUE(terminal.wait_until([&] {
    return row_holds(terminal, 13, "UNABLE TO PRINT TO") &&
           row_holds(terminal, 15, "printing given up");
  })) << terminal.picture();
  EXPECT_TRUE(group_gone(group));
  terminal.send(" ");
  ASSERT_TRUE(shows_main_table()) << terminal.picture();
  terminal.send("q");
  EXPECT_EQ(terminal.wait_for_exit(), 0);
}

TEST_F(StuckPrinter, APipeNobodyReadsIsAPrinterNotReady) {
  mkfifo(folder.file("printer.fifo").c_str(), 0600);
  ASSERT_TRUE(start_at_main_table({"KORDAX_PRINTER=printer.fifo"})) << terminal.picture();
  terminal.send("r");
  ASSERT_TRUE(shows(13, "Make sure")) << terminal.picture();
  terminal.send(" ");
  ASSERT_TRUE(terminal.wait_until([&] {
    return row_holds(terminal, 13, "UNABLE TO PRINT TO") &&
           row_holds(terminal, 14, "printer not ready");
  })) << terminal.picture();
  terminal.send(" ");
  ASSERT_TRUE(shows_main_table()) << terminal.picture();
}
}  // namespace
