// The terminal's description read on its own, so that an unknown terminal is refused
// before curses allocates what it could not give back.
#include "platform/terminal_description.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include "platform/terminal_output.h"

bool terminal_can_show_the_screen() {
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return false;
  bool addressable = terminal_capability("cup") != nullptr;
  del_curterm(cur_term);
  return addressable;
}
