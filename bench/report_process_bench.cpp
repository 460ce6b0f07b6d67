// The whole `kordax --table` process, start to exit, beside the full-screen program's
// start up to its title screen: both spawned afresh in a folder holding the sample
// load, the first with its output thrown away, the second in an 80 x 25 pseudo-terminal.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

extern char** environ;

namespace {
using Clock = std::chrono::steady_clock;

// A scratch folder with the sample load, removed when the run ends.
struct SampleFolder {
  std::filesystem::path path;
  SampleFolder() {
    char name[] = "/tmp/kordax-bench-XXXXXX";
    path = mkdtemp(name);
    std::filesystem::copy_file(KORDAX_SOURCE_DIR "/examples/start.up", path / "start.up");
  }
  ~SampleFolder() { std::filesystem::remove_all(path); }
};

void table_process(benchmark::State& state) {
  SampleFolder folder;
  std::string folder_path = folder.path.string();
  char* arguments[] = {const_cast<char*>(KORDAX_BINARY), const_cast<char*>("--table"), nullptr};
  for (auto _ : state) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, folder_path.c_str());
    pid_t child = 0;
    int status = 0;
    bool ran = posix_spawn(&child, KORDAX_BINARY, &actions, nullptr, arguments, environ) == 0 &&
               waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!ran) {
      state.SkipWithError("kordax --table did not run to its end");
      break;
    }
  }
}
BENCHMARK(table_process)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reads the terminal until the title's version line has been drawn; false after a
// second without it.
bool title_seen(int master) {
  std::string shown;
  Clock::time_point give_up = Clock::now() + std::chrono::seconds(1);
  while (shown.find("VERSION") == std::string::npos) {
    pollfd wait{master, POLLIN, 0};
    if (Clock::now() > give_up || poll(&wait, 1, 100) < 0) return false;
    char bytes[4096];
    ssize_t count = read(master, bytes, sizeof bytes);
    if (count > 0) shown.append(bytes, static_cast<std::size_t>(count));
  }
  return true;
}

void start_to_title(benchmark::State& state) {
  SampleFolder folder;
  std::string folder_path = folder.path.string();
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    int master = -1;
    pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child == 0) {
      if (chdir(folder_path.c_str()) == 0) {
        setenv("TERM", "xterm-256color", 1);
        execl(KORDAX_BINARY, KORDAX_BINARY, static_cast<char*>(nullptr));
      }
      _exit(127);
    }
    bool seen = child > 0 && title_seen(master);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (child > 0) {
      kill(child, SIGTERM);  // ends the program as a hang-up would, saving the load
      char bytes[4096];
      while (read(master, bytes, sizeof bytes) > 0) {
      }
      waitpid(child, nullptr, 0);
      close(master);
    }
    if (!seen) {
      state.SkipWithError("the title screen was not drawn");
      break;
    }
  }
}
BENCHMARK(start_to_title)->Unit(benchmark::kMillisecond)->UseManualTime();
}  // namespace
