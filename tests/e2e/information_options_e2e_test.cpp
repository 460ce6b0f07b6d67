// --help and --version from the real program: printed on standard output, exit 0,
// the terminal screen left alone and no file read or written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "e2e/pty_terminal.h"

extern char** environ;

namespace {
struct Finished {
  int status = -1;
  std::string output;
  std::string errors;
};

// Runs the program in the folder with the argument, if any, and its standard error in the
// file, then destroys the actions; its exit status, 128 + the signal that ended it, or -1
// when it did not start.
int spawned_status(posix_spawn_file_actions_t& actions, const ScratchFolder& folder,
                   const std::string& error_path, const char* argument) {
  posix_spawn_file_actions_addopen(&actions, 2, error_path.c_str(), O_WRONLY | O_CREAT, 0600);
  posix_spawn_file_actions_addchdir_np(&actions, folder.path().c_str());
  char* arguments[] = {const_cast<char*>(KORDAX_BINARY), const_cast<char*>(argument), nullptr};
  pid_t child = 0;
  int status = -1;
  if (posix_spawn(&child, KORDAX_BINARY, &actions, nullptr, arguments, environ) == 0) {
    int wait_status = 0;
    waitpid(child, &wait_status, 0);
    status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
  }
  posix_spawn_file_actions_destroy(&actions);
  return status;
}

// Runs the program to its end in the folder, standard input empty; what it prints goes
// to files of another folder, or its standard output to /dev/full, where every write fails.
Finished run_to_end(const ScratchFolder& folder, const char* argument,
                    bool output_to_full_device = false) {
  ScratchFolder streams;
  std::string output_path = output_to_full_device ? "/dev/full" : streams.file("out");
  std::string error_path = streams.file("err");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output_path.c_str(), O_WRONLY | O_CREAT, 0600);
  Finished finished;
  finished.status = spawned_status(actions, folder, error_path, argument);
  if (!output_to_full_device) finished.output = file_bytes(output_path);
  finished.errors = file_bytes(error_path);
  return finished;
}

bool folder_is_empty(const ScratchFolder& folder) {
  return std::filesystem::is_empty(folder.path());
}
}  // namespace

TEST(InformationOptions, VersionIsOneLineOnStandardOutputInEitherCase) {
  for (const char* option : {"--version", "--VERSION"}) {
    ScratchFolder folder;
    Finished finished = run_to_end(folder, option);
    EXPECT_EQ(finished.status, 0) << option;
    EXPECT_EQ(finished.output, "kordax " KORDAX_VERSION "\n") << option;
    EXPECT_EQ(finished.errors, "") << option;
    EXPECT_TRUE(folder_is_empty(folder)) << option;
  }
}

TEST(InformationOptions, HelpIsPlainTextWithoutTerminalControls) {
  ScratchFolder folder;
  Finished finished = run_to_end(folder, "--help");
  EXPECT_EQ(finished.status, 0);
  EXPECT_EQ(finished.output.rfind("Usage: kordax [-d | -p | -e]\n", 0), 0u) << finished.output;
  EXPECT_EQ(finished.output.find('\033'), std::string::npos);
  EXPECT_EQ(finished.errors, "");
  EXPECT_TRUE(folder_is_empty(folder));
}

TEST(InformationOptions, AFailedWriteIsReportedWithExitStatusOne) {
  for (const char* option : {"--help", "--version"}) {
    ScratchFolder folder;
    Finished finished = run_to_end(folder, option, true);
    EXPECT_EQ(finished.status, 1) << option;
    EXPECT_NE(finished.errors.find("cannot write to standard output"), std::string::npos)
        << finished.errors;
  }
}

// From a script, with no terminal: a long option the program does not know is a wrong
// call of the reports, not a reason to start the screen.
TEST(InformationOptions, AMisspeltLongOptionIsRefusedByNameWithStatusTwo) {
  for (const char* option : {"--tabel", "--Card=5", "--"}) {
    ScratchFolder folder;
    Finished finished = run_to_end(folder, option);
    EXPECT_EQ(finished.status, 2) << option << finished.errors;
    EXPECT_EQ(finished.output, "") << option;
    EXPECT_EQ(finished.errors.rfind("kordax: ", 0), 0u) << finished.errors;
    EXPECT_EQ(finished.errors.find("terminal"), std::string::npos) << finished.errors;
  }
  ScratchFolder folder;
  Finished misspelt = run_to_end(folder, "--tabel");
  EXPECT_NE(misspelt.errors.find("unknown option --tabel"), std::string::npos) << misspelt.errors;
}

// In a terminal: the usage stands where the shell's prompt would continue, nothing is
// cleared or redrawn, and a start.up in the folder is left as it was.
TEST(InformationOptions, HelpInATerminalLeavesTheScreenAndTheLoadAlone) {
  ScratchFolder folder;
  copy_file(source_file("examples/start.up"), folder.file("start.up"));
  ino_t load_inode = inode_of(folder.file("start.up"));
  PtyTerminal terminal{{folder.path(), {"--help"}, {}}};
  EXPECT_EQ(terminal.wait_for_exit(), 0);
  terminal.wait_until([] { return true; }, 200);
  EXPECT_EQ(terminal.text_at(1, 1, 28), "Usage: kordax [-d | -p | -e]") << terminal.picture();
  EXPECT_EQ(terminal.text_at(2, 1, 32), "       kordax --help | --version");
  EXPECT_EQ(terminal.background(1, 1), 0);
  EXPECT_TRUE(terminal.cursor_visible());
  EXPECT_EQ(inode_of(folder.file("start.up")), load_inode);
  EXPECT_EQ(file_bytes(folder.file("start.up")), file_bytes(source_file("examples/start.up")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

namespace {
enum class Stream { terminal, file, null, full, closed };

// Runs the program without options, each of its standard input and output on a pseudo-
// terminal or elsewhere; the status, what it said on standard error and what reached
// the terminal.
Finished run_without_a_terminal(Stream input, Stream output, std::string& on_terminal) {
  ScratchFolder folder, streams;
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  EXPECT_GE(master, 0);
  grantpt(master);
  unlockpt(master);
  std::string terminal = ptsname(master);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (auto [fd, stream] : {std::pair{0, input}, {1, output}}) {
    int flags = fd == 0 ? O_RDONLY : O_WRONLY | O_CREAT;
    if (stream == Stream::terminal) {
      posix_spawn_file_actions_addopen(&actions, fd, terminal.c_str(), O_RDWR | O_NOCTTY, 0);
    } else if (stream == Stream::file) {
      posix_spawn_file_actions_addopen(&actions, fd, streams.file("file").c_str(), flags, 0600);
    } else if (stream == Stream::null || stream == Stream::full) {
      const char* device = stream == Stream::null ? "/dev/null" : "/dev/full";
      posix_spawn_file_actions_addopen(&actions, fd, device, flags, 0);
    } else {
      posix_spawn_file_actions_addclose(&actions, fd);
    }
  }
  std::string error_path = streams.file("err");
  Finished finished;
  finished.status = spawned_status(actions, folder, error_path, nullptr);
  finished.errors = file_bytes(error_path);
  fcntl(master, F_SETFL, O_NONBLOCK);
  char buffer[4096];
  for (ssize_t count; (count = read(master, buffer, sizeof buffer)) > 0;) {
    on_terminal.append(buffer, static_cast<std::size_t>(count));
  }
  close(master);
  EXPECT_TRUE(folder_is_empty(folder));
  return finished;
}
}  // namespace

// With no terminal to show its screen on or read keys from, the program says so and ends
// at once instead of running blind.
TEST(WithoutATerminal, TheProgramRefusesAtOnceWithOneLineAndStatusOne) {
  struct Case {
    const char* name;
    Stream input, output;
  };
  const Case cases[] = {
      {"output a file", Stream::terminal, Stream::file},
      {"output /dev/full", Stream::terminal, Stream::full},
      {"output closed", Stream::terminal, Stream::closed},
      {"input /dev/null", Stream::null, Stream::terminal},
      {"input closed", Stream::closed, Stream::terminal},
  };
  for (const Case& c : cases) {
    std::string on_terminal;
    Finished finished = run_without_a_terminal(c.input, c.output, on_terminal);
    EXPECT_EQ(finished.status, 1) << c.name;
    EXPECT_EQ(finished.errors, "kordax: standard input and output must be a terminal\n") << c.name;
    EXPECT_EQ(on_terminal, "") << c.name;
  }
}
