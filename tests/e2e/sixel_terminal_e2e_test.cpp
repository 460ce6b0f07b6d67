// The Graphs command in a real sixel terminal: xterm as a VT340 under Xvfb, driven
// with xdotool, read from screenshots. G shows the graph as pixels filling the text
// area with the captions over them; a key brings the main table back with no image left.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/pty_terminal.h"

namespace {
// xterm's 10 x 20 font: the 640 x 350 canvas becomes 800 x 500 pixels.
const char* const xterm_command =
    "xterm -ti vt340 -fn 10x20 -b 0 -bw 0 -geometry 80x25+0+0 -xrm 'XTerm*cursorBlink: false'";

struct Rgb {
  int red, green, blue;
};

// Sixel palette entries come back from percent: 255 stays, 170 is 171, 85 is 84.
bool near(const Rgb& seen, const Rgb& wanted) {
  return std::abs(seen.red - wanted.red) <= 2 && std::abs(seen.green - wanted.green) <= 2 &&
         std::abs(seen.blue - wanted.blue) <= 2;
}
constexpr Rgb sixel_red{170, 0, 0}, sixel_light_red{255, 85, 85}, sixel_yellow{255, 255, 85},
    sixel_white{255, 255, 255}, black_pixel{0, 0, 0};

struct Screenshot {
  int width = 0, height = 0;
  std::vector<unsigned char> bytes;
  Rgb at(int x, int y) const {
    std::size_t i = 3 * (static_cast<std::size_t>(y) * width + x);
    return Rgb{bytes[i], bytes[i + 1], bytes[i + 2]};
  }
  int count_near(int left, int top, int right, int bottom, const Rgb& colour) const {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) count += near(at(x, y), colour);
    }
    return count;
  }
};

// A binary PPM as ImageMagick writes it: "P6", width, height, 255, one blank, pixels.
Screenshot read_ppm(const std::string& path) {
  Screenshot shot;
  std::ifstream file(path, std::ios::binary);
  std::string magic;
  int maximum = 0;
  if (!(file >> magic >> shot.width >> shot.height >> maximum) || magic != "P6")
    return Screenshot{};
  file.get();
  shot.bytes.resize(3 * static_cast<std::size_t>(shot.width) * shot.height);
  if (!file.read(reinterpret_cast<char*>(shot.bytes.data()),
                 static_cast<std::streamsize>(shot.bytes.size()))) {
    return Screenshot{};
  }
  return shot;
}

bool tool_found(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::string shell_quoted(const std::string& text) {
  return "'" + text + "'";
}

// xterm on its own X server, started by xvfb-run in the background.
class SixelTerminal {
 public:
  explicit SixelTerminal(const ScratchFolder& scratch) : folder(scratch) {
    std::string inside =
        "echo DISPLAY=$DISPLAY XAUTHORITY=$XAUTHORITY > display.tmp && mv display.tmp display && "
        "echo $PPID > "
        "xterm.pid && LC_ALL=C.UTF-8 exec " KORDAX_BINARY;
    std::string command = "cd " + shell_quoted(folder.path()) +
                          " && (xvfb-run -a -s '-screen 0 1024x768x24' " + xterm_command +
                          " -e sh -c " + shell_quoted(inside) + " >xvfb.log 2>&1 &)";
    started = std::system(command.c_str()) == 0;
  }
  ~SixelTerminal() {
    std::ifstream pid_file(folder.file("xterm.pid"));
    int pid = 0;
    if (pid_file >> pid && pid > 0) kill(pid, SIGTERM);
  }

  bool wait_for_display() {
    return poll([&] {
      std::ifstream file(folder.file("display"));
      return static_cast<bool>(std::getline(file, display));
    });
  }
  bool x(const std::string& command) {
    return std::system((display + " " + command + " >/dev/null 2>&1").c_str()) == 0;
  }
  void type(const std::string& key) { x("xdotool mousemove 400 250 key " + key); }
  Screenshot screenshot() {
    std::string path = folder.file("screen.ppm");
    if (!x("import -window root -depth 8 " + shell_quoted(path))) return Screenshot{};
    return read_ppm(path);
  }
  // Takes screenshots until one shows the state; that one is kept in shot.
  bool wait_until(const std::function<bool(const Screenshot&)>& holds) {
    return poll([&] {
      shot = screenshot();
      return shot.width >= 800 && shot.height >= 500 && holds(shot);
    });
  }

  bool started = false;
  Screenshot shot;

 private:
  static bool poll(const std::function<bool()>& holds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      if (holds()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    return false;
  }
  const ScratchFolder& folder;
  std::string display;  // the settings that reach the X server
};

bool main_table_shown(const Screenshot& shot) {
  Rgb pixel = shot.at(5, 250);  // the main screen's blue left of the table
  return pixel.blue > 150 && pixel.red < 60 && pixel.green < 60;
}

TEST(SixelTerminalEndToEnd, GraphFillsTheTextAreaWithPixelsAndLeavesNoImageBehind) {
  for (const char* tool : {"xvfb-run", "Xvfb", "xterm", "xdotool", "import"}) {
    if (!tool_found(tool)) {
      GTEST_SKIP() << tool << " is not installed (scripts/dependencies.sh installs it)";
    }
  }
  ScratchFolder folder;
  copy_file(source_file("examples/start.up"), folder.file("start.up"));
  SixelTerminal terminal(folder);
  ASSERT_TRUE(terminal.started);
  ASSERT_TRUE(terminal.wait_for_display()) << file_bytes(folder.file("xvfb.log"));
  terminal.type("space");
  ASSERT_TRUE(terminal.wait_until(main_table_shown)) << "no main table";

  terminal.type("g");
  // The zero line of the sample load, at canvas (256, 90), and the banner on the last
  // row, text written after the image: then xterm has drawn the whole graph.
  ASSERT_TRUE(terminal.wait_until([](const Screenshot& shot) {
    return near(shot.at(320, 129), sixel_light_red) &&
           shot.count_near(290, 480, 500, 500, Rgb{0, 205, 205}) > 50;
  })) << "no graph image";
  const Screenshot& graph = terminal.shot;
  EXPECT_TRUE(near(graph.at(480, 108), sixel_white));  // the path at 300 yards
  EXPECT_TRUE(near(graph.at(433, 57), sixel_yellow));  // the point-blank line
  EXPECT_TRUE(near(graph.at(799, 86), sixel_red));     // the sight line's far end
  EXPECT_TRUE(near(graph.at(319, 129), black_pixel));
  EXPECT_TRUE(near(graph.at(0, 87), sixel_white));  // the frame at the left edge
  // "Zero: 200 yards" in row 14 from column 27 is text over the image: glyphs in
  // yellow on black, and no zero line through its cells.
  EXPECT_GT(graph.count_near(260, 260, 410, 280, Rgb{255, 255, 0}), 100);
  EXPECT_EQ(graph.count_near(260, 260, 410, 280, sixel_light_red), 0);
  EXPECT_TRUE(near(graph.at(320, 259), sixel_light_red));

  terminal.type("x");
  // xterm repaints row by row: the table counts as back once no pixel of the image is
  // left, and a pixel that never goes fails the wait.
  ASSERT_TRUE(terminal.wait_until([](const Screenshot& shot) {
    if (!main_table_shown(shot)) return false;
    for (const Rgb& colour : {sixel_light_red, sixel_yellow, sixel_red}) {
      if (shot.count_near(0, 0, 800, 500, colour) != 0) return false;
    }
    return true;
  })) << "image pixels left behind after the graph";
  terminal.type("q");
}
}  // namespace
