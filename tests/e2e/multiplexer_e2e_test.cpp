// The program inside a terminal multiplexer and on the Linux console: what it asks the
// terminal about graphics leaves the pane's title and the screen alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "e2e/sample_load_run.h"

namespace {
// A tmux server of the test's own, gone when the test ends.
class PrivateTmux {
 public:
  PrivateTmux() : socket("kordax-e2e-" + std::to_string(getpid())) {}
  ~PrivateTmux() { run("kill-server"); }
  PrivateTmux(const PrivateTmux&) = delete;
  PrivateTmux& operator=(const PrivateTmux&) = delete;

  // The output of a tmux command given to the server.
  std::string run(const std::string& command) const {
    return command_output("tmux -L " + socket + " -f /dev/null " + command + " 2>/dev/null");
  }

  std::string pane_title() const { return run("display-message -p -t kordax '#{pane_title}'"); }
  std::string screen() const { return run("capture-pane -p -t kordax"); }

  bool shows(const std::string& text) const {
    return waits_for([&] { return screen().find(text) != std::string::npos; });
  }

  bool waits_for(const std::function<bool()>& holds) const {
    for (int tries = 0; tries < 200; ++tries) {
      if (holds()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  std::string socket;
};

bool tmux_installed() {
  return std::system("command -v tmux >/dev/null 2>&1") == 0;
}

class GraphicsQuestions : public SampleLoadRun {};

TEST_F(GraphicsQuestions, ThePaneTitleIsTheSameBeforeDuringAndAfterARun) {
  if (!tmux_installed()) {
    GTEST_SKIP() << "tmux is not installed (scripts/dependencies.sh installs it)";
  }
  PrivateTmux tmux;
  tmux.run("new-session -d -s kordax -x 80 -y 25 -c '" + folder.path() + "' /bin/sh");
  ASSERT_TRUE(tmux.waits_for([&] { return !tmux.pane_title().empty(); }));
  std::string before = tmux.pane_title();
  tmux.run("send-keys -t kordax 'exec " + std::string(KORDAX_BINARY) + "' Enter");
  ASSERT_TRUE(tmux.shows("VERSION  " KORDAX_VERSION)) << tmux.screen();
  tmux.run("send-keys -t kordax x");
  ASSERT_TRUE(tmux.shows("RANGE    VELOC")) << tmux.screen();
  // The graph is where the questions' answers are waited for.
  tmux.run("send-keys -t kordax g");
  ASSERT_TRUE(tmux.shows("PATH, DROP and WIND DRIFT")) << tmux.screen();
  EXPECT_EQ(tmux.pane_title(), before);
  tmux.run("set-option -t kordax remain-on-exit on");
  tmux.run("send-keys -t kordax Enter");
  ASSERT_TRUE(tmux.shows("RANGE    VELOC")) << tmux.screen();
  tmux.run("send-keys -t kordax Escape");
  ASSERT_TRUE(tmux.waits_for([&] {
    return tmux.run("list-panes -t kordax -F '#{pane_dead}'") == "1\n";
  })) << tmux.screen();
  EXPECT_EQ(tmux.pane_title(), before);
}

// The Linux console knows no application program commands and would show one as text.
TEST_F(GraphicsQuestions, TheLinuxConsoleIsAskedNothingItWouldShowAsText) {
  ASSERT_TRUE(start_at_main_table({"TERM=linux"})) << terminal.picture();
  terminal.send("g");
  ASSERT_TRUE(shows(1, "PATH, DROP and WIND DRIFT")) << terminal.picture();
  EXPECT_EQ(terminal.received().find("\033_"), std::string::npos);
  EXPECT_NE(terminal.received().find("\033[c"), std::string::npos);
}
}  // namespace
