// The whole `kordax --table` process, start to exit, beside the full-screen program's
// start up to its title screen: both spawned afresh in a folder holding the sample
// load, the first with its output thrown away, the second in an 80 x 25 pseudo-terminal.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "scratch_folder.h"

extern char** environ;

namespace {
using Clock = std::chrono::steady_clock;

// A scratch folder with the sample load, removed when the run ends.
struct SampleFolder {
  ScratchFolder scratch;
  SampleFolder() { std::filesystem::copy_file(KORDAX_SOURCE_DIR "/examples/start.up", "start.up"); }
  std::string path() const { return scratch.path().string(); }
};

void table_process(benchmark::State& state) {
  SampleFolder folder;
  std::string folder_path = folder.path();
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

// One start of a program in an 80 x 25 pseudo-terminal until it has written its title's
// version line: the time that took and the processor time the program used for it.
struct TimedStart {
  bool seen = false;
  double seconds = 0, processor_seconds = 0;
};

double seconds_of(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

TimedStart start_until_title(const char* program, const std::string& folder_path) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  TimedStart timed;
  Clock::time_point start = Clock::now();
  int master = -1;
  pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child == 0) {
    if (chdir(folder_path.c_str()) == 0) {
      setenv("TERM", "xterm-256color", 1);
      execl(program, program, static_cast<char*>(nullptr));
    }
    _exit(127);
  }
  if (child < 0) return timed;
  timed.seen = title_seen(master);
  timed.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // Killed at once, the program has used no processor time past its title.
  kill(child, SIGKILL);
  char bytes[4096];
  while (read(master, bytes, sizeof bytes) > 0) {
  }
  rusage usage{};
  wait4(child, nullptr, 0, &usage);
  close(master);
  timed.processor_seconds = seconds_of(usage.ru_utime) + seconds_of(usage.ru_stime);
  return timed;
}

// The program's start, with a trivial C program's start to a line on its terminal timed
// in turn beside it: their ratio shows the program's own share whatever the machine.
void start_to_title(benchmark::State& state) {
  SampleFolder folder;
  std::string folder_path = folder.path();
  double trivial_seconds = 0, processor_seconds = 0, trivial_processor_seconds = 0;
  double program_seconds = 0;
  for (auto _ : state) {
    TimedStart program = start_until_title(KORDAX_BINARY, folder_path);
    TimedStart trivial = start_until_title(KORDAX_TRIVIAL_START, folder_path);
    if (!program.seen || !trivial.seen) {
      state.SkipWithError("the title screen was not drawn");
      break;
    }
    state.SetIterationTime(program.seconds);
    program_seconds += program.seconds;
    processor_seconds += program.processor_seconds;
    trivial_seconds += trivial.seconds;
    trivial_processor_seconds += trivial.processor_seconds;
  }
  auto per_start_ms = [&](double seconds) {
    return benchmark::Counter(1000 * seconds / static_cast<double>(state.iterations()));
  };
  state.counters["processor_ms"] = per_start_ms(processor_seconds);
  state.counters["trivial_ms"] = per_start_ms(trivial_seconds);
  state.counters["trivial_processor_ms"] = per_start_ms(trivial_processor_seconds);
  state.counters["ratio"] = program_seconds / trivial_seconds;
}
BENCHMARK(start_to_title)->Unit(benchmark::kMillisecond)->UseManualTime();
}  // namespace
