// Entry: answers --help and --version, writes --table and --card, otherwise runs the
// program in the terminal.
#include "platform/terminal_console.h"
#include "screen/display.h"
#include "shell/command_line.h"
#include "shell/command_menu.h"
#include "shell/information_options.h"
#include "shell/program.h"
#include "shell/report_command.h"

int main(int argc, char** argv) {
  if (const char* text = information_for(argc, argv)) return print_information(text);
  if (is_report_call(argc, argv)) {
    return write_report(report_outcome(std::vector<std::string>(argv + 1, argv + argc)));
  }
  Program program;
  TerminalSession session([&program] { return save_load_on_hangup(program); });
  Display display(session.terminal_console());
  return run_program(display, program, argc, argv);
}
