// The terminal console: presents the text screen with ncursesw and turns terminal
// keys into PC key codes. Only the terminal layer includes curses.
#pragma once

#include <functional>
#include <memory>

#include "screen/console.h"

class TerminalConsole;

// Starts the terminal, gives the console the program uses and restores the
// terminal when it goes out of scope. on_hangup runs (outside any signal handler) when the
// terminal hangs up or the program is asked to terminate; the program then ends,
// with exit status 1 when on_hangup returned false.
class TerminalSession {
 public:
  explicit TerminalSession(std::function<bool()> on_hangup);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;
  Console& terminal_console();

 private:
  std::unique_ptr<TerminalConsole> console;  // what the console keeps: in its own object
};
