// A real terminal for end-to-end tests: xterm on an X server of its own (xvfb-run),
// keys typed with xdotool, the screen read from ImageMagick screenshots.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "e2e/pty_terminal.h"

struct Rgb {
  int red, green, blue;
};

// Within 2 of each part: sixel palette entries come back from percent (170 is 171).
bool near(const Rgb& seen, const Rgb& wanted);

struct Screenshot {
  int width = 0, height = 0;
  std::vector<unsigned char> bytes;
  Rgb at(int x, int y) const;
  int count_near(int left, int top, int right, int bottom, const Rgb& colour) const;
};

// A binary PPM as ImageMagick writes it; empty (0 x 0) when it cannot be read.
Screenshot read_ppm(const std::string& path);
// Asks until the state holds, for at most 30 seconds.
bool poll_until(const std::function<bool()>& holds);

// True when the tools are on PATH; the first one missing is named in missing.
bool x_tools_found(std::string& missing);

// xterm with the options given, running the program in the folder with LC_ALL=C.UTF-8
// and the environment settings ("NAME=value") given.
class XTerminal {
 public:
  XTerminal(const ScratchFolder& scratch, const std::string& xterm_options,
            const std::vector<std::string>& environment = {});
  ~XTerminal();
  XTerminal(const XTerminal&) = delete;
  XTerminal& operator=(const XTerminal&) = delete;

  bool wait_for_display();
  void type(const std::string& key);
  Screenshot screenshot();
  // Takes screenshots until one at least 800 x 500 shows the state; it is kept in shot.
  bool wait_until(const std::function<bool(const Screenshot&)>& holds);

  bool started = false;
  Screenshot shot;

 private:
  bool x(const std::string& command);
  const ScratchFolder& folder;
  std::string display;  // the settings that reach the X server
};
