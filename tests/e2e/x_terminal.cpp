// xterm under xvfb-run for the end-to-end tests that need a real terminal.
#include "e2e/x_terminal.h"

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace {
std::string shell_quoted(const std::string& text) {
  return "'" + text + "'";
}
}  // namespace

Screenshot read_ppm(const std::string& path) {
  Screenshot shot;
  std::ifstream file(path, std::ios::binary);
  std::string magic;
  int maximum = 0;
  // A failed read gives a 0 x 0 picture, which wait_until rejects by size and tries again.
  if (!(file >> magic >> shot.width >> shot.height >> maximum) || magic != "P6")
    return Screenshot{};
  // One whitespace byte ends the header; left unread, it would shift every colour part by one.
  file.get();
  shot.bytes.resize(3 * static_cast<std::size_t>(shot.width) * shot.height);
  if (!file.read(reinterpret_cast<char*>(shot.bytes.data()),
                 static_cast<std::streamsize>(shot.bytes.size()))) {
    return Screenshot{};
  }
  return shot;
}

bool poll_until(const std::function<bool()>& holds) {
  // The deadline is checked only between calls, so a slow condition can run past it.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    if (holds()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  return false;
}

bool near(const Rgb& seen, const Rgb& wanted) {
  return std::abs(seen.red - wanted.red) <= 2 && std::abs(seen.green - wanted.green) <= 2 &&
         std::abs(seen.blue - wanted.blue) <= 2;
}

Rgb Screenshot::at(int x, int y) const {
  // Rows are stored top to bottom, three bytes a pixel: at width 1024, (5, 250) starts at byte
  // 768015. Nothing checks the range, so x and y must lie inside the picture.
  std::size_t i = 3 * (static_cast<std::size_t>(y) * width + x);
  return Rgb{bytes[i], bytes[i + 1], bytes[i + 2]};
}

// The right and bottom edges are left out: 70, 140, 80, 160 covers 10 x 20 pixels.
int Screenshot::count_near(int left, int top, int right, int bottom, const Rgb& colour) const {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) count += near(at(x, y), colour);
  }
  return count;
}

bool x_tools_found(std::string& missing) {
  for (const char* tool : {"xvfb-run", "Xvfb", "xterm", "xdotool", "import"}) {
    if (std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) != 0) {
      missing = tool;
      return false;
    }
  }
  return true;
}

XTerminal::XTerminal(const ScratchFolder& scratch, const std::string& xterm_options,
                     const std::vector<std::string>& environment)
    : folder(scratch) {
  std::string settings;
  for (const std::string& setting : environment) settings += shell_quoted(setting) + " ";
  // The shell inside xterm expands these variables, after xvfb-run has set them. The rename makes
  // the display file appear complete, so wait_for_display cannot read half a line. $PPID is xterm,
  // which the destructor ends.
  std::string inside =
      "echo DISPLAY=$DISPLAY XAUTHORITY=$XAUTHORITY > display.tmp && mv display.tmp display && "
      "echo $PPID > xterm.pid && exec env -u COLORTERM -u NO_COLOR -u KORDAX_COLOURS "
      "LC_ALL=C.UTF-8 " +
      settings + KORDAX_BINARY;
  std::string command = "cd " + shell_quoted(folder.path()) +
                        " && (xvfb-run -a -s '-screen 0 1024x768x24' xterm " + xterm_options +
                        " -e sh -c " + shell_quoted(inside) + " >xvfb.log 2>&1 &)";
  // The job runs in the background, so started does not yet mean that xterm is up.
  started = std::system(command.c_str()) == 0;
}

XTerminal::~XTerminal() {
  std::ifstream pid_file(folder.file("xterm.pid"));
  int pid = 0;
  // Zero or a negative number would make kill signal a whole group of processes.
  if (pid_file >> pid && pid > 0) kill(pid, SIGTERM);
}

bool XTerminal::wait_for_display() {
  return poll_until([&] {
    std::ifstream file(folder.file("display"));
    return static_cast<bool>(std::getline(file, display));
  });
}

bool XTerminal::x(const std::string& command) {
  return std::system((display + " " + command + " >/dev/null 2>&1").c_str()) == 0;
}

void XTerminal::type(const std::string& key) {
  // With no window manager, keys go to the window under the pointer, so it is first moved over
  // xterm.
  x("xdotool mousemove 400 250 key " + key);
}

Screenshot XTerminal::screenshot() {
  std::string path = folder.file("screen.ppm");
  if (!x("import -window root -depth 8 " + shell_quoted(path))) return Screenshot{};
  return read_ppm(path);
}

bool XTerminal::wait_until(const std::function<bool(const Screenshot&)>& holds) {
  return poll_until([&] {
    shot = screenshot();
    // The size is tested first, so holds may read any pixel within 800 x 500.
    return shot.width >= 800 && shot.height >= 500 && holds(shot);
  });
}
