// xterm.js in headless Chromium for the end-to-end tests that need a web terminal: the
// npm packages installed once, the driver run with pipes to and from it.
#include "e2e/browser_terminal.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace {
const std::string modules = KORDAX_XTERMJS_MODULES;

std::string shell_quoted(const std::string& text) {
  return "'" + text + "'";
}

// The path of a program on PATH; empty when there is none.
std::string found_on_path(const std::string& tool) {
  // Stays empty both when the shell cannot be started and when it prints nothing, so callers have
  // one test for a missing tool.
  std::string path;
  FILE* pipe = popen(("command -v " + tool + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return path;
  char line[4096];
  if (std::fgets(line, sizeof line, pipe) != nullptr) path = line;
  pclose(pipe);
  while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
  return path;
}

// npm ci into the build's folder when its packages are not those of the lock file.
// Tests that run at the same time take turns (flock); the first installs.
bool install_packages() {
  std::string packages = source_file("tests/e2e/xtermjs");
  // The copy to installed-lock.json comes last and only after npm ci succeeds. A failed or
  // interrupted install therefore leaves that file absent or different, cmp fails again, and the
  // next run installs anew.
  std::string in_folder =
      "cd " + shell_quoted(modules) + " && { cmp -s " + shell_quoted(packages) +
      "/package-lock.json installed-lock.json || { cp " + shell_quoted(packages) +
      "/package.json " + shell_quoted(packages) +
      "/package-lock.json . && npm ci --no-audit --no-fund >npm.log 2>&1 && cp package-lock.json "
      "installed-lock.json; }; }";
  // The folder has to exist before flock runs, because the lock file lives inside it.
  std::string command = "mkdir -p " + shell_quoted(modules) + " && flock " +
                        shell_quoted(modules + "/.lock") + " sh -c " + shell_quoted(in_folder);
  return std::system(command.c_str()) == 0;
}

// The pointers refer to the strings' own buffers, so the arguments must outlive the result and
// stay unchanged. The closing null is how execvp finds the end of the list.
std::vector<char*> argument_pointers(std::vector<std::string>& arguments) {
  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  return pointers;
}
}  // namespace

// Looks for the tools first, since the install needs npm, and returns the first reason found.
std::string browser_terminal_missing() {
  for (const char* tool : {"chromium", "python3"}) {
    if (found_on_path(tool).empty()) {
      return std::string(tool) + " is not installed (scripts/dependencies.sh installs it)";
    }
  }
  for (const char* tool : {"node", "npm"}) {
    if (found_on_path(tool).empty()) {
      return std::string(tool) + " is not installed: Node.js 20 or later and npm are needed";
    }
  }
  if (!install_packages()) {
    return "npm ci could not install the packages of tests/e2e/xtermjs: " +
           file_bytes(modules + "/npm.log");
  }
  return "";
}

BrowserTerminal::BrowserTerminal(const ScratchFolder& scratch,
                                 const std::vector<std::string>& environment)
    : folder(scratch) {
  // Node gets the driver script, the modules folder and the browser's path; from "env" on it is
  // one command line that clears the colour settings and then sets others. The caller's settings
  // follow, so a given TERM=xterm wins over TERM=xterm-256color.
  std::vector<std::string> arguments = {"node",
                                        source_file("tests/e2e/xtermjs/driver.cjs"),
                                        modules,
                                        found_on_path("chromium"),
                                        "env",
                                        "-u",
                                        "COLORTERM",
                                        "-u",
                                        "NO_COLOR",
                                        "-u",
                                        "KORDAX_COLOURS",
                                        "LC_ALL=C.UTF-8",
                                        "TERM=xterm-256color"};
  arguments.insert(arguments.end(), environment.begin(), environment.end());
  // Must come last: env takes its first argument without an equals sign as the program to run.
  arguments.push_back(KORDAX_BINARY);
  // One socket both ways: a write to a driver that has ended fails instead of raising SIGPIPE.
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) return;
  std::string log_path = folder.file("driver.log");
  driver = fork();
  if (driver == 0) {
    dup2(ends[1], STDIN_FILENO);
    dup2(ends[1], STDOUT_FILENO);
    FILE* log = std::freopen(log_path.c_str(), "w", stderr);
    (void)log;
    // The duplicates on standard input and output remain. Keeping the parent's end open here would
    // stop the driver from seeing end of file when the parent closes its own.
    close(ends[0]);
    close(ends[1]);
    if (chdir(folder.path().c_str()) == 0) {
      std::vector<char*> pointers = argument_pointers(arguments);
      execvp(pointers[0], pointers.data());
    }
    // Reached when chdir or execvp fails; _exit leaves without flushing or destroying what was
    // copied from the test process.
    _exit(127);
  }
  // With this copy left open, a driver that died would not give end of file, and ask would wait
  // out its whole time limit.
  close(ends[1]);
  // Set before the fork is checked, so the destructor closes the socket even when there is no
  // child.
  channel = ends[0];
  if (driver < 0) return;
  std::string answer;
  // The driver announces itself unasked with "ok started", hence the empty command.
  if (!ask("", answer) || answer != "started") return;
  std::istringstream area;
  if (!ask("geometry", answer)) return;
  area.str(answer);
  // An answer of "ok 10 20 800 500" gives left 10, top 20, width 800 and height 500; fewer than
  // four numbers leave started false.
  started = static_cast<bool>(area >> text_area.left >> text_area.top >> text_area.width >>
                              text_area.height);
}

BrowserTerminal::~BrowserTerminal() {
  if (channel >= 0) {
    std::string quit = "quit\n";
    (void)!send(channel, quit.data(), quit.size(), MSG_NOSIGNAL);
    close(channel);
  }
  if (driver <= 0) return;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Zero means the driver is still running. After ten seconds it is killed, and the blocking
  // waitpid then reaps it so that no zombie stays.
  while (waitpid(driver, nullptr, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(driver, SIGKILL);
      waitpid(driver, nullptr, 0);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// Sends the command (none when empty) and reads the line that answers it, "ok" taken off.
bool BrowserTerminal::ask(const std::string& command, std::string& answer) {
  if (channel < 0) return false;
  if (!command.empty()) {
    std::string line = command + "\n";
    if (send(channel, line.data(), line.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(line.size())) {
      return false;
    }
  }
  // One limit for the whole answer: bytes arriving piecemeal do not extend it.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    std::size_t end = unread.find('\n');
    if (end != std::string::npos) {
      std::string line = unread.substr(0, end);
      // Bytes after the newline wait for the next call. From "ok started\nok 1" this call takes
      // "started" and leaves "ok 1" in unread.
      unread.erase(0, end + 1);
      // The refused line is already removed, so the next command still meets its own answer.
      if (line.rfind("ok", 0) != 0) return false;
      answer = line.size() > 3 ? line.substr(3) : "";
      return true;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd readable{channel, POLLIN, 0};
    if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0) {
      return false;
    }
    char bytes[65536];
    ssize_t count = read(channel, bytes, sizeof bytes);
    if (count <= 0) return false;
    unread.append(bytes, static_cast<std::size_t>(count));
  }
}

bool BrowserTerminal::press(const std::string& key) {
  std::string answer;
  return ask("key " + key, answer);
}

std::string BrowserTerminal::row_text(int row) {
  std::string text;
  // A failed request looks like a blank row, so wait_for_text simply tries again.
  if (!ask("row " + std::to_string(row), text)) return "";
  return text;
}

bool BrowserTerminal::wait_for_text(int row, const std::string& text) {
  return poll_until([&] { return row_text(row).find(text) != std::string::npos; });
}

Screenshot BrowserTerminal::screenshot() {
  std::string path = folder.file("screen.ppm"), answer;
  if (!ask("shot " + path, answer)) return Screenshot{};
  return read_ppm(path);
}

bool BrowserTerminal::wait_until(const std::function<bool(const Screenshot&)>& holds) {
  return poll_until([&] {
    shot = screenshot();
    // The width test keeps the caller's check away from a screenshot without pixels. When time
    // runs out, shot holds the last attempt.
    return shot.width > 0 && holds(shot);
  });
}

std::string BrowserTerminal::log() const {
  return file_bytes(folder.file("driver.log"));
}
