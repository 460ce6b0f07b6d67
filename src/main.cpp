// Entry: runs the program in the terminal.
#include "platform/terminal_console.h"
#include "shell/command_menu.h"
#include "shell/program.h"

int main(int argc, char** argv) {
  TerminalSession session(save_load_on_hangup);
  return run_program(argc, argv);
}
