// A slow link for the end-to-end tests: runs a program on a pseudo-terminal of its own
// and relays its terminal's bytes both ways, each delivered a fixed delay after it came,
// as over a link with that latency. At the far end stands a sixel terminal: the
// program's questions about graphics are answered as xterm -ti vt340 answers them, busy
// for a while first, the answers travelling back over the link too.
// Usage: slow_link LINK_MILLISECONDS ANSWER_MILLISECONDS PROGRAM [ARGUMENTS...]
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <deque>
#include <string>
#include <utility>

namespace {
struct Delivery {
  long long due;
  std::string bytes;
};

long long now_milliseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1'000'000;
}

constexpr const char* questions[] = {"\033[16t", "\033[14t", "\033[c"};
constexpr char far_answers[] = "\033[6;20;10t\033[4;500;800t\033[?63;1;2;4;6;9;15;16;22;28c";

// Takes the questions out of what the program wrote; true when there was one.
bool take_questions(std::string& bytes) {
  bool asked = false;
  for (const char* question : questions) {
    for (std::size_t at; (at = bytes.find(question)) != std::string::npos;) {
      bytes.erase(at, std::string(question).size());
      asked = true;
    }
  }
  return asked;
}

void write_all(int fd, const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// Writes the deliveries that are due; the milliseconds until the next, -1 when none.
int deliver_due(std::deque<Delivery>& queue, int fd) {
  while (!queue.empty() && queue.front().due <= now_milliseconds()) {
    write_all(fd, queue.front().bytes);
    queue.pop_front();
  }
  if (queue.empty()) return -1;
  return static_cast<int>(queue.front().due - now_milliseconds());
}

// Keys typed after a question overtake its late answer.
void send_at(std::deque<Delivery>& queue, long long due, std::string bytes) {
  auto later = queue.begin();
  while (later != queue.end() && later->due <= due) ++later;
  queue.insert(later, Delivery{due, std::move(bytes)});
}

int soonest(int a, int b) {
  if (a < 0) return b;
  if (b < 0) return a;
  return a < b ? a : b;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  int delay = std::atoi(argv[1]);
  int answer_delay = std::atoi(argv[2]);
  winsize size{25, 80, 0, 0};
  ioctl(STDIN_FILENO, TIOCGWINSZ, &size);
  termios raw_modes;
  if (tcgetattr(STDIN_FILENO, &raw_modes) == 0) {
    cfmakeraw(&raw_modes);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw_modes);
  }
  int master = -1;
  pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) return 2;
  if (child == 0) {
    execvp(argv[3], argv + 3);
    _exit(127);
  }
  std::deque<Delivery> to_program, to_terminal;
  bool program_open = true;
  while (program_open || !to_terminal.empty()) {
    int wait = soonest(deliver_due(to_program, master), deliver_due(to_terminal, STDOUT_FILENO));
    short from_program = program_open ? POLLIN : 0;
    pollfd ends[2] = {{STDIN_FILENO, POLLIN, 0}, {master, from_program, 0}};
    if (poll(ends, 2, wait) < 0 && errno != EINTR) break;
    char buffer[4096];
    if (ends[0].revents & POLLIN) {
      ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
      if (n > 0) {
        send_at(to_program, now_milliseconds() + delay,
                std::string(buffer, static_cast<std::size_t>(n)));
      }
    }
    if (ends[1].revents & (POLLIN | POLLHUP | POLLERR)) {
      ssize_t n = read(master, buffer, sizeof buffer);
      if (n <= 0) {
        program_open = false;
        continue;
      }
      std::string bytes(buffer, static_cast<std::size_t>(n));
      if (take_questions(bytes)) {
        send_at(to_program, now_milliseconds() + 2 * delay + answer_delay, far_answers);
      }
      send_at(to_terminal, now_milliseconds() + delay, bytes);
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
