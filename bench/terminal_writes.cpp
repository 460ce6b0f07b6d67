// Measures what a command costs at the terminal: the program runs in the pseudo-terminal
// harness and its write() calls, bytes written and CPU time are read from /proc around
// each key. Usage: kordax_terminal_writes [program] (the program built with it by default).
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/pty_terminal.h"

namespace {
struct Usage {
  long long writes = 0;
  long long bytes_written = 0;
  long long bytes_read = 0;
  double cpu_microseconds = 0;
};

long long proc_io_field(pid_t program, const std::string& name) {
  std::ifstream io("/proc/" + std::to_string(program) + "/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value) {
    if (key == name + ":") return value;
  }
  return -1;
}

// The scheduler's running total in milliseconds, to the nanosecond; where the kernel
// does not keep it, user and system time in clock ticks.
double cpu_microseconds(pid_t program) {
  std::ifstream sched("/proc/" + std::to_string(program) + "/sched");
  std::string line;
  while (std::getline(sched, line)) {
    if (line.rfind("se.sum_exec_runtime", 0) == 0) {
      return std::stod(line.substr(line.find(':') + 1)) * 1000.0;
    }
  }
  std::ifstream stat("/proc/" + std::to_string(program) + "/stat");
  std::string field;
  long long user = 0, system = 0;
  for (int k = 1; k <= 15 && stat >> field; ++k) {
    if (k == 14) user = std::stoll(field);
    if (k == 15) system = std::stoll(field);
  }
  return double(user + system) * 1e6 / double(sysconf(_SC_CLK_TCK));
}

Usage usage_of(pid_t program) {
  return {proc_io_field(program, "syscw"), proc_io_field(program, "wchar"),
          proc_io_field(program, "rchar"), cpu_microseconds(program)};
}

Usage operator-(const Usage& after, const Usage& before) {
  return {after.writes - before.writes, after.bytes_written - before.bytes_written,
          after.bytes_read - before.bytes_read, after.cpu_microseconds - before.cpu_microseconds};
}

Usage operator+(const Usage& a, const Usage& b) {
  return {a.writes + b.writes, a.bytes_written + b.bytes_written, a.bytes_read + b.bytes_read,
          a.cpu_microseconds + b.cpu_microseconds};
}

// Sends a key and waits until the program has read it and its output has settled.
Usage key_usage(PtyTerminal& terminal, const std::string& key) {
  pid_t program = terminal.program_id();
  terminal.wait_until([] { return true; });
  Usage before = usage_of(program);
  terminal.send(key);
  for (int k = 0; k < 5000 && usage_of(program).bytes_read - before.bytes_read < long(key.size());
       ++k) {
    usleep(1000);
  }
  terminal.wait_until([] { return true; });
  return usage_of(program) - before;
}

bool at_main_menu(const PtyTerminal& terminal) {
  return row_holds(terminal, 7, "RANGE    VELOC") && row_holds(terminal, 22, "Quit");
}

void report(const char* what, const Usage& total, int presses) {
  std::printf("%-34s %7.1f writes %9.0f bytes %9.1f us CPU\n", what, double(total.writes) / presses,
              double(total.bytes_written) / presses, total.cpu_microseconds / presses);
}

struct Command {
  const char* name;
  std::string key;
  std::string back;  // the key that returns to the main screen
};

const Command commands[] = {
    {"P (parameters)", "p", sent_key::esc},
    {"B (point-blank range)", "b", sent_key::esc},
    {"G (graph)", "g", sent_key::esc},
    {"M (compare)", "m", sent_key::esc},
};
constexpr int presses_per_command = 5;
constexpr int presses_of_a_nothing_key = 300;

void measure_commands(PtyTerminal& terminal) {
  for (const Command& command : commands) {
    Usage there, back;
    for (int k = 0; k < presses_per_command; ++k) {
      there = there + key_usage(terminal, command.key);
      back = back + key_usage(terminal, command.back);
      terminal.wait_until([&] { return at_main_menu(terminal); });
    }
    report(command.name, there, presses_per_command);
    report((std::string("  and back (") + command.name[0] + ")").c_str(), back,
           presses_per_command);
  }
}

void measure_nothing_key(PtyTerminal& terminal) {
  Usage total;
  for (int k = 0; k < presses_of_a_nothing_key; ++k) {
    total = total + key_usage(terminal, "x");
  }
  report("x (changes nothing)", total, presses_of_a_nothing_key);
}

// The start up to the title on a terminal type: curses's own start (the alternate
// screen, keypad mode) and the terminal questions go with the title's cells. The one
// write more than the terminal sees is curses's start caught in a pipe.
void measure_start(const std::string& program, const char* terminal_type) {
  ScratchFolder folder;
  copy_file(source_file("examples/start.up"), folder.file("start.up"));
  ProgramRun run{folder.path(), {}, {std::string("TERM=") + terminal_type}, program};
  PtyTerminal terminal(run);
  terminal.wait_until([&] { return row_holds(terminal, 11, "VERSION"); });
  report((std::string("start to the title, ") + terminal_type).c_str(),
         usage_of(terminal.program_id()), 1);
}
}  // namespace

int main(int argc, char** argv) {
  ScratchFolder folder;
  copy_file(source_file("examples/start.up"), folder.file("start.up"));
  ProgramRun run{folder.path(), {}, {}};
  if (argc > 1) run.program = argv[1];
  for (const char* terminal_type : {"xterm-256color", "tmux-256color"}) {
    measure_start(run.program, terminal_type);
  }
  PtyTerminal terminal(run);
  terminal.wait_until([&] { return row_holds(terminal, 11, "VERSION"); });
  terminal.send("x");
  if (!terminal.wait_until([&] { return at_main_menu(terminal); })) {
    std::fprintf(stderr, "the program did not reach its main screen:\n%s",
                 terminal.picture().c_str());
    return 1;
  }
  measure_commands(terminal);
  measure_nothing_key(terminal);
  return 0;
}
