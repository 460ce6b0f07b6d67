// Entry: answers --help and --version, otherwise runs the program in the terminal.
#include "platform/terminal_console.h"
#include "shell/command_menu.h"
#include "shell/information_options.h"
#include "shell/program.h"

int main(int argc, char** argv) {
  if (const char* text = information_for(argc, argv)) return print_information(text);
  Program program;
  TerminalSession session([&program] { return save_load_on_hangup(program); });
  return run_program(program, argc, argv);
}
