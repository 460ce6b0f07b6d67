// xterm.js with its image addon in headless Chromium for end-to-end tests: the program in
// a pseudo-terminal behind the page (tests/e2e/xtermjs), keys pressed in the page, the
// screen read as text and from screenshots.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "e2e/x_terminal.h"

// Where the 80 x 25 text area lies in the page's screenshots, in pixels.
struct TextArea {
  int left = 0, top = 0, width = 0, height = 0;
  // The pixel box of a cell (1-based), its shared edges left out.
  int cell_left(int column) const { return left + ((column - 1) * width + 79) / 80; }
  int cell_right(int column) const { return left + column * width / 80; }
  int cell_top(int row) const { return top + (row - 1) * height / 25; }
  int cell_bottom(int row) const { return top + row * height / 25; }
};

// Empty when Chromium, Node.js and npm are there and the npm packages are installed (npm ci
// into the build folder, once for all the tests that run at the same time); otherwise why
// the browser terminal cannot be had.
std::string browser_terminal_missing();

class BrowserTerminal {
 public:
  // The program in the folder, with TERM=xterm-256color, LC_ALL=C.UTF-8, none of the
  // user's colour settings and the settings ("NAME=value") given.
  BrowserTerminal(const ScratchFolder& folder, const std::vector<std::string>& environment = {});
  ~BrowserTerminal();
  BrowserTerminal(const BrowserTerminal&) = delete;
  BrowserTerminal& operator=(const BrowserTerminal&) = delete;

  // A key pressed in the page, as Playwright names it: "g", "Space", "Escape", "F1",
  // "ArrowDown", "Backspace".
  bool press(const std::string& key);
  // The text of a row (1-based) as xterm.js holds it.
  std::string row_text(int row);
  bool wait_for_text(int row, const std::string& text);
  Screenshot screenshot();
  // Takes screenshots until one shows the state; it is kept in shot.
  bool wait_until(const std::function<bool(const Screenshot&)>& holds);
  // What the driver, the browser and the relay said, for failure messages.
  std::string log() const;

  bool started = false;  // the page shows the terminal with the program in it
  TextArea text_area;
  Screenshot shot;

 private:
  bool ask(const std::string& command, std::string& answer);

  const ScratchFolder& folder;
  pid_t driver = -1;
  int channel = -1;  // the driver's standard input and output
  std::string unread;
};
