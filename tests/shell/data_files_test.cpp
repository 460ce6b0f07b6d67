// A FIFO in the place of one of the program's files: every screen that reads or writes
// the file says it cannot use it, instead of waiting in open() for a partner forever.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "loads/load_database_screen.h"
#include "loads/rifle_information.h"
#include "reports/table_file.h"
#include "screen/keys.h"
#include "shell/startup_file.h"
#include "support/recorded_screen.h"
#include "support/test_folder.h"

namespace {
// Should the program still be running after a few seconds, it is waiting on the
// FIFO: the other side is opened and closed again so that it goes on, and the test
// fails.
class WaitOnFifoBreaker {
 public:
  explicit WaitOnFifoBreaker(std::string fifo)
      : path(std::move(fifo)), thread([this] { watch(); }) {}
  ~WaitOnFifoBreaker() {
    done = true;
    thread.join();
  }
  bool broke_a_wait() const { return broke; }

 private:
  void watch() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!done) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (done || std::chrono::steady_clock::now() < deadline) continue;
      broke = true;
      int fd = open(path.c_str(), O_RDWR | O_NONBLOCK);
      if (fd >= 0) close(fd);
      deadline += std::chrono::seconds(1);
    }
  }

  std::string path;
  std::atomic<bool> done{false};
  std::atomic<bool> broke{false};
  std::thread thread;
};

class FifoInPlaceOfAFile : public ScreenTest {
 protected:
  FifoInPlaceOfAFile() {
    use_sample_load();
    std::strcpy(table_file_name, "default.log");
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);
  }
  ~FifoInPlaceOfAFile() override { sigaction(SIGPIPE, &previous, nullptr); }

  TemporaryFolder folder;
  struct sigaction ignore {
  }, previous{};
};

TEST_F(FifoInPlaceOfAFile, IsReportedAsAFileTheProgramCannotUse) {
  struct Case {
    const char* fifo;
    const char* typed;  // then Enter, unless empty
    std::vector<uint16_t> keys;
    std::function<void()> run;
    int row;
    const char* message;
    const char* reason;  // on the row below
  } cases[] = {
      {"start.up",
       "",
       {keys::of_char(' ')},
       [&] { EXPECT_FALSE(read_startup(display, current_load)); },
       12,
       "UNABLE TO OPEN START.UP",
       nullptr},
      {"pipe.dta",
       "pipe  ",
       {keys::of_char(' '), keys::esc},
       [&] { run_load_database(display, current_load); },
       13,
       "Cannot read PIPE.DTA: Not a regular file",
       nullptr},
      {"rifle.dbr",
       "",
       {keys::of_char(' ')},
       [&] { show_rifle_information(display, current_load); },
       13,
       "UNABLE TO READ RIFLE.DBR",
       "Not a regular file"},
      {"pipe.log",
       "pipe.log   ",
       {keys::of_char(' ')},
       [&] { save_table_file(display, current_load, table_file_name); },
       13,
       "UNABLE TO WRITE THE TABLE FILE pipe.log",
       "Not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fifo);
    ASSERT_EQ(mkfifo(c.fifo, 0644), 0);
    keyboard.shown.clear();
    if (*c.typed != '\0') {
      keyboard.type_text(c.typed);
      keyboard.type(keys::enter);
    }
    for (uint16_t key : c.keys) keyboard.type(key);
    {
      WaitOnFifoBreaker breaker(c.fifo);
      c.run();
      EXPECT_FALSE(breaker.broke_a_wait()) << "the program waited on the FIFO";
    }
    EXPECT_EQ(keyboard.keys_left(), 0u);
    const TextScreen* message = nullptr;
    for (const TextScreen& screen : keyboard.shown) {
      if (row_shows(screen, c.row, c.message)) message = &screen;
    }
    ASSERT_NE(message, nullptr) << "no message " << c.message;
    if (c.reason != nullptr) {
      EXPECT_TRUE(row_shows(*message, c.row + 1, c.reason));
    }
    unlink(c.fifo);
  }
}
}  // namespace
