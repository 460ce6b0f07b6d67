// The printer destination named by KORDAX_PRINTER: a file or device appended to,
// or "|command" handed each report on its standard input.
#include "system/printer_device.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "system/whole_file.h"

extern char** environ;

namespace {
constexpr uint8_t ready_status = 0x90;      // not busy, selected
constexpr uint8_t not_ready_status = 0x09;  // error and time-out

bool is_command(const std::string& d) {
  return d[0] == '|';
}

std::string command_name(const std::string& d) {
  std::size_t start = d.find_first_not_of(" \t", 1);
  if (start == std::string::npos) return {};
  std::size_t end = d.find_first_of(" \t", start);
  return d.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool is_executable_file(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool command_exists(const std::string& name) {
  if (name.empty()) return false;
  if (name.find('/') != std::string::npos) return is_executable_file(name);
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    std::string candidate = folder.empty() ? std::string(".") : folder;
    candidate.append("/").append(name);
    if (is_executable_file(candidate)) return true;
  }
  return false;
}

bool folder_takes_new_files(const std::string& folder) {
  struct stat info;
  return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         access(folder.c_str(), W_OK | X_OK) == 0;
}

// Ready when the destination really opens for appending; a device refuses the
// open while its printer is off line. A pipe with no reader would block the
// open, so it is tried without waiting.
bool file_appendable(const std::string& file) {
  struct stat info;
  if (stat(file.c_str(), &info) != 0)
    return errno == ENOENT && folder_takes_new_files(folder_of(file));
  if (S_ISDIR(info.st_mode)) return false;
  int flags = O_WRONLY | O_APPEND | O_CLOEXEC | (S_ISFIFO(info.st_mode) ? O_NONBLOCK : 0);
  int fd = open(file.c_str(), flags);
  if (fd < 0) return false;
  close(fd);
  return true;
}

// The command runs under /bin/sh with the report on its standard input, in a process
// group of its own that the program can end whole; its own output is dropped so that
// it cannot scribble over the program's screen. Should the program die first, the
// shell is told to end.
int start_command(const std::string& command, int input, pid_t& child) {
  const char* arguments[] = {"sh", "-c", command.c_str(), nullptr};
  pid_t parent = getpid();
  child = fork();
  if (child < 0) return errno;
  if (child > 0) {
    setpgid(child, child);
    return 0;
  }
  setpgid(0, 0);
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != parent) _exit(127);
  int null_device = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (dup2(input, STDIN_FILENO) < 0 || null_device < 0 || dup2(null_device, STDOUT_FILENO) < 0 ||
      dup2(null_device, STDERR_FILENO) < 0) {
    _exit(127);
  }
  signal(SIGPIPE, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  signal(SIGHUP, SIG_DFL);
  execve("/bin/sh", const_cast<char* const*>(arguments), environ);
  _exit(127);
}

long long monotonic_milliseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1'000'000;
}

// How often a print that waits looks whether it is to be given up.
constexpr int look_milliseconds = 100;
constexpr char given_up_reason[] = "printing given up";

// Milliseconds since the last progress, and whether the watcher gives up now.
struct Stall {
  PrintWatcher give_up;
  long long last_progress = monotonic_milliseconds();

  void progressed() { last_progress = monotonic_milliseconds(); }
  bool given_up() const {
    return give_up && give_up(static_cast<int>(monotonic_milliseconds() - last_progress));
  }
};

// Writes everything to a descriptor that does not block, waiting for room as long as
// the watcher does not give up.
Result<> write_watched(int fd, const std::string& bytes, Stall& stall) {
  for (std::size_t done = 0; done < bytes.size();) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      stall.progressed();
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) return Failure{std::strerror(errno)};
    if (stall.given_up()) return Failure{given_up_reason};
    pollfd room{fd, POLLOUT, 0};
    poll(&room, 1, look_milliseconds);
  }
  return Done{};
}

// Ends the command's whole process group: asked first, then made to.
void end_command(pid_t child) {
  kill(-child, SIGTERM);
  kill(-child, SIGCONT);
  for (int i = 0; i < 5; ++i) {
    if (waitpid(child, nullptr, WNOHANG) == child) return;
    poll(nullptr, 0, 20);
  }
  kill(-child, SIGKILL);
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// The command's status once it has ended; false, with it ended, when the watcher gave up
// first.
bool wait_watched(pid_t child, int& status, Stall& stall) {
  for (;;) {
    pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) return true;
    if (ended < 0 && errno != EINTR) {
      status = -1;
      return true;
    }
    if (stall.given_up()) {
      end_command(child);
      return false;
    }
    poll(nullptr, 0, look_milliseconds / 5);
  }
}

// How the command ended, in words; empty when it ended with status 0.
std::string command_failure(int status) {
  if (status == -1) return std::strerror(ECHILD);
  if (WIFEXITED(status)) {
    int code = WEXITSTATUS(status);
    return code == 0 ? std::string() : "exit status " + std::to_string(code);
  }
  if (WIFSIGNALED(status)) return std::string("ended by signal: ") + strsignal(WTERMSIG(status));
  return "ended abnormally";
}

// A command that ends before reading the whole report must not end the program
// with SIGPIPE, so the signal is ignored while the report is written. A failed
// command is the reason given before a report it did not take in full.
Result<> pipe_to_command(const std::string& command, const std::string& report, Stall& stall) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return Failure{std::strerror(errno)};
  pid_t child = 0;
  int spawn_error = start_command(command, ends[0], child);
  close(ends[0]);
  if (spawn_error != 0) {
    close(ends[1]);
    return Failure{std::strerror(spawn_error)};
  }
  struct sigaction ignore = {}, previous = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  fcntl(ends[1], F_SETFL, O_NONBLOCK);
  Result<> written = write_watched(ends[1], report, stall);
  close(ends[1]);
  sigaction(SIGPIPE, &previous, nullptr);
  if (!written && written.error() == given_up_reason) {
    end_command(child);
    return written;
  }
  int status = 0;
  if (!wait_watched(child, status, stall)) return Failure{given_up_reason};
  if (std::string failure = command_failure(status); !failure.empty()) return Failure{failure};
  return written;
}

// A pipe or device is opened without waiting: a pipe nobody reads is a printer that is
// not ready.
Result<> write_to_device(const std::string& device, const std::string& report, Stall& stall) {
  int fd = open(device.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Failure{errno == ENXIO ? "printer not ready" : std::strerror(errno)};
  struct sigaction ignore = {}, previous = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  Result<> written = write_watched(fd, report, stall);
  sigaction(SIGPIPE, &previous, nullptr);
  close(fd);
  return written;
}

bool is_device(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode));
}
}  // namespace

std::string printer_destination() {
  const char* setting = std::getenv("KORDAX_PRINTER");
  return setting != nullptr && setting[0] != '\0' ? setting : "kordax.prn";
}

uint8_t printer_status() {
  std::string d = printer_destination();
  bool ready = is_command(d) ? command_exists(command_name(d)) : file_appendable(d);
  return ready ? ready_status : not_ready_status;
}

Result<> send_to_printer(const std::string& report, PrintWatcher give_up) {
  std::string d = printer_destination();
  Stall stall{give_up};
  if (is_command(d)) {
    // The shell ends an empty command with status 0, having printed nothing.
    if (command_name(d).empty()) return Failure{"printer not ready: no command after the |"};
    // The command is the user's own printer setting; running it is its purpose.
    return pipe_to_command(d.substr(1), report, stall);
  }
  if (is_device(d)) return write_to_device(d, report, stall);
  return append_file(d, report);
}
