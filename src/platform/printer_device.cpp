// The printer destination named by KORDAX_PRINTER: a file or device appended to,
// or "|command" handed each report on its standard input.
#include "platform/printer_device.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "platform/whole_file.h"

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

// The command runs under /bin/sh with the report on its standard input; its own
// output is dropped so that it cannot scribble over the program's screen.
int start_command(const std::string& command, int input, pid_t& child) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  const char* arguments[] = {"sh", "-c", command.c_str(), nullptr};
  int failed = posix_spawn(&child, "/bin/sh", &actions, &attributes,
                           const_cast<char* const*>(arguments), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return failed;
}

// How the command ended, in words; empty when it ended with status 0.
std::string command_failure(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return std::strerror(errno);
  }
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
bool pipe_to_command(const std::string& command, const std::string& report, std::string& error) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    error = std::strerror(errno);
    return false;
  }
  pid_t child = 0;
  int spawn_error = start_command(command, ends[0], child);
  close(ends[0]);
  if (spawn_error != 0) {
    close(ends[1]);
    error = std::strerror(spawn_error);
    return false;
  }
  struct sigaction ignore = {}, previous = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  bool written = write_all(ends[1], report);
  int write_error = errno;
  close(ends[1]);
  sigaction(SIGPIPE, &previous, nullptr);
  error = command_failure(child);
  if (error.empty() && !written) error = std::strerror(write_error);
  return error.empty();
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

bool send_to_printer(const std::string& report, std::string& error) {
  std::string d = printer_destination();
  // The command is the user's own printer setting; running it is its purpose.
  if (is_command(d)) return pipe_to_command(d.substr(1), report, error);
  return append_file(d, report, error);
}
