// The terminal around the program: window sizes, and the load saved when the terminal
// hangs up or the program is told to end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/sample_load_run.h"

namespace {
class ProgramAtItsTable : public SampleLoadRun {
 protected:
  bool shows_table() { return shows(7, "RANGE    VELOC"); }
};

TEST_F(ProgramAtItsTable, TooSmallAWindowShowsARequestAndTheScreenReturnsWhenItGrows) {
  ASSERT_TRUE(start_at_main_table()) << terminal.picture();
  terminal.resize(20, 70);
  ASSERT_TRUE(terminal.wait_until([&] {
    return row_holds(terminal, 1, "Please enlarge the window to 80 x 25") &&
           !row_holds(terminal, 7, "RANGE");
  })) << terminal.picture();
  EXPECT_TRUE(row_holds(terminal, 1, "(it is 70 x 20)"));
  terminal.resize(25, 60);
  ASSERT_TRUE(terminal.wait_until([&] { return row_holds(terminal, 1, "(it is 60 x 25)."); }))
      << terminal.picture();
  EXPECT_TRUE(row_holds(terminal, 1, "enlarge the window to 80 x 25"));

  terminal.resize(30, 100);
  ASSERT_TRUE(shows_table()) << terminal.picture();
  EXPECT_FALSE(row_holds(terminal, 1, "enlarge"));
  EXPECT_EQ(terminal.text_at(8, 1, 36), "       0      2800       2611       ");
  EXPECT_EQ(terminal.background(8, 1), 1);
  EXPECT_TRUE(row_holds(terminal, 22, "Quit"));
  EXPECT_EQ(terminal.text_at(8, 81, 20), std::string(20, ' '));  // right of the screen
  EXPECT_EQ(terminal.background(8, 81), 0);
  EXPECT_EQ(terminal.text_at(26, 1, 80), std::string(80, ' '));  // below it
}

// The program's peak memory in kilobytes.
long peak_kilobytes(pid_t program) {
  std::ifstream status("/proc/" + std::to_string(program) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// Tells the program its window has this size, without the test's own terminal taking it.
void report_window_size(pid_t program, int rows, int columns) {
  std::string terminal =
      std::filesystem::read_symlink("/proc/" + std::to_string(program) + "/fd/0");
  int fd = open(terminal.c_str(), O_RDWR | O_NOCTTY);
  winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
  ioctl(fd, TIOCSWINSZ, &size);
  close(fd);
  kill(program, SIGWINCH);
}

// A pseudo-terminal may report any window size up to 65535 x 65535; the program keeps to
// what a real window can be and goes on working.
TEST_F(ProgramAtItsTable, AWindowLargerThanAnyRealOneCostsBoundedMemory) {
  ASSERT_TRUE(start_at_main_table()) << terminal.picture();
  long before = peak_kilobytes(terminal.program_id());
  report_window_size(terminal.program_id(), 65000, 65000);
  terminal.send("p");
  ASSERT_TRUE(terminal.wait_until([&] { return row_holds(terminal, 22, "minutes of angle"); }))
      << terminal.picture();
  EXPECT_LT(peak_kilobytes(terminal.program_id()) - before, 150 * 1024);
  report_window_size(terminal.program_id(), 25, 80);
  terminal.send(" ");
  ASSERT_TRUE(shows_table()) << terminal.picture();
}

// LINES and COLUMNS in the environment do not size the program's windows: the terminal
// reports its own size, and the program keeps its bounded memory.
TEST_F(ProgramAtItsTable, LinesAndColumnsInTheEnvironmentCostNoMemory) {
  ASSERT_TRUE(start_at_main_table({"LINES=1500", "COLUMNS=1500"})) << terminal.picture();
  EXPECT_LT(peak_kilobytes(terminal.program_id()), 100 * 1024);
  EXPECT_TRUE(row_holds(terminal, 22, "Quit"));
}

// The start clears the terminal once and sends each of the title's cells once, even
// where clearing does not give the title's colours (tmux): no blanks drawn before it.
TEST_F(ProgramAtItsTable, TheStartSendsEachCellOnce) {
  start({"TERM=tmux-256color"});
  ASSERT_TRUE(shows_title()) << terminal.picture();
  const std::string& sent = terminal.received();
  EXPECT_LE(std::count(sent.begin(), sent.end(), ' '), 25 * 80);
  EXPECT_EQ(terminal.background(1, 1), 7);
}

// The state letter of a process (R, S, T for stopped...), from /proc.
char process_state(pid_t process) {
  std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
  std::string line;
  std::getline(stat, line);
  std::string::size_type name_end = line.rfind(')');
  return name_end == std::string::npos || name_end + 2 >= line.size() ? '?' : line[name_end + 2];
}

pid_t only_child_of(pid_t parent) {
  std::ifstream children("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) +
                         "/children");
  pid_t child = -1;
  children >> child;
  return child;
}

termios terminal_modes_of(pid_t program) {
  std::string terminal =
      std::filesystem::read_symlink("/proc/" + std::to_string(program) + "/fd/0");
  int fd = open(terminal.c_str(), O_RDWR | O_NOCTTY);
  termios modes{};
  tcgetattr(fd, &modes);
  close(fd);
  return modes;
}

// The program run as a job of a shell with job control, which continues it with fg
// once Enter is typed after the job has stopped.
pid_t start_as_a_job(PtyTerminal& terminal, const std::string& folder) {
  std::string run_in_a_job = "set -m; '" + std::string(KORDAX_BINARY) + "'; read line; fg";
  terminal.start({folder, {"-c", run_in_a_job}, {}, "/bin/bash"});
  if (!reach_main_table(terminal)) return -1;
  return only_child_of(terminal.program_id());
}

// Continued after a stop, the program shows the table it showed before, has its own
// terminal modes again, and acts on a key.
void expect_table_back_and_keys_acting(PtyTerminal& terminal, pid_t program,
                                       const std::string& table) {
  ASSERT_TRUE(terminal.wait_until([&] { return terminal.snapshot() == table; }))
      << terminal.picture();
  EXPECT_EQ(terminal_modes_of(program).c_lflag & (ICANON | ECHO), 0u);
  terminal.send("p");
  EXPECT_TRUE(terminal.wait_until([&] { return row_holds(terminal, 22, "minutes of angle"); }))
      << terminal.picture();
}

// Stopped from outside (kill -TSTP), the program gives the terminal back as the shell
// had it; brought back with fg, it sets its own modes again and draws the whole screen,
// and keys act at once.
TEST_F(ProgramAtItsTable, AfterAStopAndFgTheWholeScreenIsBackAndKeysAct) {
  pid_t program = start_as_a_job(terminal, folder.path());
  ASSERT_GT(program, 0) << terminal.picture();
  std::string table = terminal.snapshot();

  kill(program, SIGTSTP);
  ASSERT_TRUE(terminal.wait_until([&] { return process_state(program) == 'T'; }));
  ASSERT_TRUE(terminal.wait_until([&] { return !row_holds(terminal, 22, "Quit"); }))
      << terminal.picture();
  termios stopped = terminal_modes_of(program);
  EXPECT_NE(stopped.c_lflag & ICANON, 0u);
  EXPECT_NE(stopped.c_lflag & ECHO, 0u);

  terminal.send("\r");  // the shell's read ends, and fg continues the program
  expect_table_back_and_keys_acting(terminal, program, table);
}

// A stop the program cannot see (SIGSTOP) lets the shell write over its screen and set
// the terminal's modes; continued, the program takes the terminal back all the same.
TEST_F(ProgramAtItsTable, AfterAnUnseenStopAndFgTheWholeScreenIsBackAndKeysAct) {
  pid_t program = start_as_a_job(terminal, folder.path());
  ASSERT_GT(program, 0) << terminal.picture();
  std::string table = terminal.snapshot();

  kill(program, SIGSTOP);
  ASSERT_TRUE(terminal.wait_until([&] {
    return terminal.picture().find("Stopped") != std::string::npos;
  })) << terminal.picture();
  terminal.send("\n");  // a line end for the shell's read, whatever its modes
  expect_table_back_and_keys_acting(terminal, program, table);
}

// With no shell to stop under (the program leads its own session), a stop does not
// stop it, and it goes on showing its screen.
TEST_F(ProgramAtItsTable, AStopNobodyCanContinueLeavesTheScreenWhole) {
  ASSERT_TRUE(start_at_main_table()) << terminal.picture();
  std::string table = terminal.snapshot();
  std::size_t received_before = terminal.received().size();
  terminal.signal_program(SIGTSTP);
  ASSERT_TRUE(terminal.wait_until([&] {
    return terminal.received().size() > received_before && terminal.snapshot() == table;
  })) << terminal.picture();
  EXPECT_NE(process_state(terminal.program_id()), 'T');
}

// Some terminals blank their window when it is resized: then nothing of what the program
// last sent is left, and every cell must come again.
TEST_F(ProgramAtItsTable, AResizeRepaintsEveryCell) {
  ASSERT_TRUE(start_at_main_table()) << terminal.picture();
  std::vector<std::string> rows;
  for (int row = 1; row <= 25; ++row) rows.push_back(terminal.text_at(row, 1, 80));
  terminal.resize(30, 100);
  terminal.wipe_screen();
  ASSERT_TRUE(shows(22, "Quit")) << terminal.picture();
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(terminal.text_at(row, 1, 80), rows[row - 1]) << "row " << row;
  }
  EXPECT_EQ(terminal.background(8, 1), 1);
  EXPECT_EQ(terminal.background(25, 1), 1);
}

// Only the cells that change are sent: coming back from a screen that changed nearly
// every cell must leave none of its cells behind.
TEST_F(ProgramAtItsTable, TheTableAfterTheGraphIsTheTableBeforeItCellForCell) {
  ASSERT_TRUE(start_at_main_table()) << terminal.picture();
  std::string table = terminal.snapshot();
  ASSERT_TRUE(terminal.press("g")) << terminal.picture();
  ASSERT_TRUE(shows(25, "Hit any key"));
  ASSERT_TRUE(terminal.press(sent_key::esc));
  ASSERT_TRUE(shows_table()) << terminal.picture();
  EXPECT_EQ(terminal.snapshot(), table) << terminal.picture();
}

// The table redrawn over the editor, where only changed cells are sent, is the table
// a fresh start with the edited load draws on a cleared terminal.
TEST_F(ProgramAtItsTable, AfterAnEditLooksAsAFreshStartWithTheEditedLoadDoes) {
  ASSERT_TRUE(start_at_main_table()) << terminal.picture();
  terminal.send("e");
  ASSERT_TRUE(shows(3, "ENVIRONMENTAL"));
  ASSERT_TRUE(terminal.press(sent_key::enter));  // to the temperature
  for (const char* key : {"9", "5"}) ASSERT_TRUE(terminal.press(key));
  terminal.send(sent_key::esc);
  ASSERT_TRUE(shows_main_table()) << terminal.picture();
  std::string edited_table = terminal.snapshot();
  terminal.send("q");
  ASSERT_EQ(terminal.wait_for_exit(), 0);
  ASSERT_EQ(file_bytes(folder.file("start.up")).substr(12, 3), "95 ");  // the temperature

  PtyTerminal fresh{{folder.path(), {}, {}}};
  ASSERT_TRUE(reach_main_table(fresh)) << fresh.picture();
  EXPECT_EQ(fresh.snapshot(), edited_table) << fresh.picture();
}

TEST_F(ProgramAtItsTable, ReturningFromSystemRepaintsTheWholeTable) {
  std::string shell = folder.file("shell.sh");
  std::ofstream(shell) << "#!/bin/sh\nclear\necho SHELL RAN\nread answer\n";
  chmod(shell.c_str(), 0755);
  ASSERT_TRUE(start_at_main_table({"SHELL=" + shell})) << terminal.picture();
  std::string table = terminal.snapshot();

  terminal.send("s");
  ASSERT_TRUE(shows(1, "SHELL RAN")) << terminal.picture();
  EXPECT_FALSE(row_holds(terminal, 7, "RANGE"));
  terminal.send("\r");
  ASSERT_TRUE(shows(22, "Quit")) << terminal.picture();
  EXPECT_EQ(terminal.snapshot(), table) << terminal.picture();
}

struct Ending {
  const char* name;
  void (*end)(PtyTerminal& terminal);
};

void PrintTo(const Ending& ending, std::ostream* out) {
  *out << ending.name;
}

const Ending endings[] = {
    {"the terminal hangs up", [](PtyTerminal& terminal) { terminal.hang_up(); }},
    {"SIGTERM", [](PtyTerminal& terminal) { terminal.signal_program(SIGTERM); }},
    {"SIGHUP", [](PtyTerminal& terminal) { terminal.signal_program(SIGHUP); }},
};

class ProgramEndedFromOutside : public SampleLoadRun,
                                public ::testing::WithParamInterface<Ending> {};

TEST_P(ProgramEndedFromOutside, SavesTheLoadAndEndsWithStatusZero) {
  ino_t before = inode_of(folder.file("start.up"));
  ASSERT_TRUE(start_at_main_table()) << terminal.picture();
  GetParam().end(terminal);
  EXPECT_EQ(terminal.wait_for_exit(), 0);
  EXPECT_NE(inode_of(folder.file("start.up")), before);  // saved anew
  EXPECT_EQ(file_bytes(folder.file("start.up")), sample_load);
}

INSTANTIATE_TEST_SUITE_P(EachEnding, ProgramEndedFromOutside, ::testing::ValuesIn(endings),
                         [](const ::testing::TestParamInfo<Ending>& ending) {
                           return test_name_of(ending.param.name);
                         });

using ProgramEndedFromOutsideEarly = SampleLoadRun;

TEST_F(ProgramEndedFromOutsideEarly, DuringTheTitleLeavesStartupAlone) {
  ino_t before = inode_of(folder.file("start.up"));
  start();
  ASSERT_TRUE(shows_title());
  terminal.signal_program(SIGHUP);
  EXPECT_EQ(terminal.wait_for_exit(), 0);
  EXPECT_EQ(inode_of(folder.file("start.up")), before);
  EXPECT_EQ(file_bytes(folder.file("start.up")), sample_load);
}

// A hang-up saves only values the forms accepted: not the refused step distance 0
// that was being corrected.
TEST_F(ProgramEndedFromOutsideEarly, WhileARefusedValueIsCorrectedSavesTheAcceptedOne) {
  ASSERT_TRUE(start_at_main_table()) << terminal.picture();
  terminal.send("e");
  ASSERT_TRUE(terminal.wait_until([&] { return row_holds(terminal, 3, "ENVIRONMENTAL"); }));
  for (int row = 7; row < 13; ++row) {
    ASSERT_TRUE(terminal.press(sent_key::enter)) << terminal.picture();
  }
  ASSERT_TRUE(terminal.press("0"));
  terminal.send(sent_key::enter);
  ASSERT_TRUE(terminal.wait_until([&] { return row_holds(terminal, 13, "ERROR"); }))
      << terminal.picture();

  terminal.hang_up();
  EXPECT_EQ(terminal.wait_for_exit(), 0);
  EXPECT_EQ(file_bytes(folder.file("start.up")), sample_load);
}

// Sets the file-size limit that a program started meanwhile inherits.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &previous);
    struct rlimit limit = previous;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &previous); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  struct rlimit previous {};
};

using ProgramAtQuit = SampleLoadRun;

// Under a limit smaller than start.up, Quit says why the load was not saved and
// the program ends with status 1, leaving the old start.up and nothing else.
TEST_F(ProgramAtQuit, UnderAFileSizeLimitSaysWhyAndLeavesTheOldLoad) {
  {
    FileSizeLimit limit(50);
    start();
  }
  ASSERT_TRUE(reaches_main_table()) << terminal.picture();
  terminal.send("q");
  ASSERT_TRUE(shows(12, "UNABLE TO SAVE START.UP: File too large")) << terminal.picture();
  terminal.send(" ");
  EXPECT_EQ(terminal.wait_for_exit(), 1);
  EXPECT_EQ(file_bytes(folder.file("start.up")), sample_load);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()),
            1);
}

// Nobody is left to read a message after a hang-up: the exit status tells of the
// failed save.
TEST_F(ProgramAtQuit, HungUpUnderAFileSizeLimitEndsWithStatusOneAndLeavesTheOldLoad) {
  {
    FileSizeLimit limit(50);
    start();
  }
  ASSERT_TRUE(reaches_main_table()) << terminal.picture();
  terminal.hang_up();
  EXPECT_EQ(terminal.wait_for_exit(), 1);
  EXPECT_EQ(file_bytes(folder.file("start.up")), sample_load);
}
}  // namespace

namespace {
TEST_F(ProgramAtItsTable, AltWithALetterIsNoCommandWhileALoneEscStillQuits) {
  ASSERT_TRUE(start_at_main_table()) << terminal.picture();
  std::string before = terminal.picture();
  for (const char* alt_key : {"\033x", "\033q", "\033Q", "\033e"}) terminal.send(alt_key);
  EXPECT_FALSE(terminal.wait_for_exit(1'000).has_value()) << "an Alt key quit the program";
  EXPECT_EQ(terminal.picture(), before);
  terminal.send(sent_key::esc);
  EXPECT_EQ(terminal.wait_for_exit(), 0);
}
}  // namespace

namespace {
class UnusableTerminal : public SampleLoadRun, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnusableTerminal, IsNamedAndEndsTheProgramWithStatusOne) {
  start({std::string("TERM=") + GetParam()});
  EXPECT_EQ(terminal.wait_for_exit(), 1);
  EXPECT_TRUE(shows(1, std::string("kordax: cannot use the terminal \"") + GetParam()))
      << terminal.picture();
}

INSTANTIATE_TEST_SUITE_P(Named, UnusableTerminal, ::testing::Values("dumb", "no-such-terminal"),
                         [](const ::testing::TestParamInfo<const char*>& name) {
                           return test_name_of(name.param);
                         });
}  // namespace
