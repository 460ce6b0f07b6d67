// The terminal console: presents the text screen before every wait for a key, reads
// keys as PC key codes, lends the terminal to the command shell, and gives the
// terminal back in order on exit, hang-up and fatal signals.
#include "platform/terminal_console.h"

#include <curses.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <utility>

#include "platform/terminal_description.h"
#include "platform/terminal_input.h"
#include "platform/terminal_keys.h"
#include "platform/terminal_output.h"
#include "platform/terminal_screen.h"
#include "platform/terminal_sixel.h"
#include "screen/console.h"
#include "system/whole_file.h"
#include "text/code_page_437.h"

namespace {
// xterm's bracketed paste: the private mode that asks for the marks, and the marks.
constexpr const char* xterm_paste_marks_on = "\033[?2004h";
constexpr const char* xterm_paste_marks_off = "\033[?2004l";
constexpr const char* xterm_paste_start = "\033[200~";
constexpr const char* xterm_paste_end = "\033[201~";
constexpr int input_fd = STDIN_FILENO;
constexpr int fatal_signals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
// Poll reports input but nothing can be read: after this many in a row the terminal is gone.
constexpr int fruitless_wakeups_of_a_lost_terminal = 50;

// What the signal handlers reach, and so cannot be kept in the console: a handler may
// touch only what lives outside any object it could not be handed. The termination
// handler sets the flag that the wait for a key looks at.
volatile sig_atomic_t hangup_requested = 0;
// Set when the program goes on after a stop: the terminal is to be taken back.
volatile sig_atomic_t continued_after_stop = 0;

// What the fatal-signal handler puts back, all of it prepared beforehand: it writes the
// reset bytes, puts the shell's terminal modes back and the previous actions in place.
// The stop handler puts back the bytes and the modes too.
struct TerminalRestore {
  termios shell_modes;
  bool have_shell_modes = false;
  struct sigaction previous_fatal_actions[std::size(fatal_signals)];
  char reset_bytes[512];
  size_t reset_length = 0;
};
TerminalRestore restore_on_signal;

// --- Restoring the terminal

// An action that runs the handler (or is SIG_DFL or SIG_IGN) with no other signal
// blocked; SA_RESTART in the flags lets the signal interrupt no file operation.
struct sigaction signal_action(void (*handler)(int), int flags = 0) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  return action;
}

void append_to_emergency_reset(const char* bytes) {
  for (; *bytes != '\0' && restore_on_signal.reset_length < sizeof restore_on_signal.reset_bytes;
       ++bytes) {
    if (bytes[0] == '$' && bytes[1] == '<') {  // a padding delay, not for the terminal
      const char* end = std::strchr(bytes, '>');
      if (end != nullptr) {
        bytes = end;
        continue;
      }
    }
    restore_on_signal.reset_bytes[restore_on_signal.reset_length++] = *bytes;
  }
}

void prepare_emergency_reset(const char* paste_marks_off, const char* cursor_shape_reset) {
  for (const char* name : {"sgr0", "rmkx", "cnorm", "rmcup"}) {
    const char* sequence = terminal_capability(name);
    if (sequence != nullptr) append_to_emergency_reset(sequence);
  }
  if (paste_marks_off != nullptr) append_to_emergency_reset(paste_marks_off);
  append_to_emergency_reset(cursor_shape_reset);
  append_to_emergency_reset("\r\n");
}

extern "C" void on_fatal_signal(int signal_number) {
  write_all(STDOUT_FILENO, restore_on_signal.reset_bytes, restore_on_signal.reset_length);
  if (restore_on_signal.have_shell_modes)
    tcsetattr(input_fd, TCSANOW, &restore_on_signal.shell_modes);
  for (size_t i = 0; i < std::size(fatal_signals); ++i) {
    if (fatal_signals[i] == signal_number) {
      sigaction(signal_number, &restore_on_signal.previous_fatal_actions[i], nullptr);
    }
  }
  // The previous action is back in place: raising the signal again ends the program
  // as it would have ended; if that cannot be done, it ends here.
  if (raise(signal_number) != 0) _exit(128 + signal_number);
}

extern "C" void on_termination_signal(int) {
  hangup_requested = 1;
}

void catch_stop_signal();

// A stop (kill -TSTP; the keyboard's own is a key in raw mode) gives the terminal back
// as the user's shell had it, stops, and on going on puts the program's modes back at
// once, so that keys typed meanwhile are not echoed; the next wait for a key sends the
// rest. A program whose process group has no shell to continue it is not stopped.
extern "C" void on_stop_signal(int) {
  int saved_errno = errno;
  termios program_modes;
  bool have_program_modes = tcgetattr(input_fd, &program_modes) == 0;
  write_all(STDOUT_FILENO, restore_on_signal.reset_bytes, restore_on_signal.reset_length);
  if (restore_on_signal.have_shell_modes)
    tcsetattr(input_fd, TCSANOW, &restore_on_signal.shell_modes);
  struct sigaction stop_as_usual = signal_action(SIG_DFL);
  sigaction(SIGTSTP, &stop_as_usual, nullptr);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);
  // Going on: SIGTSTP is blocked again when the handler returns.
  sigprocmask(SIG_BLOCK, &stop, nullptr);
  catch_stop_signal();
  if (have_program_modes) tcsetattr(input_fd, TCSANOW, &program_modes);
  continued_after_stop = 1;
  errno = saved_errno;
}

// Continued after a stop it could not see (SIGSTOP), the program takes the terminal
// back all the same: the shell has written over the screen and may have set its modes.
extern "C" void on_continue_signal(int) {
  continued_after_stop = 1;
}

// SA_RESTART: the stop interrupts no file operation; the wait for a key wakes all the
// same, for poll is never restarted.
void catch_stop_signal() {
  struct sigaction action = signal_action(on_stop_signal, SA_RESTART);
  sigaction(SIGTSTP, &action, nullptr);
}

void catch_continue_signal() {
  struct sigaction action = signal_action(on_continue_signal, SA_RESTART);
  sigaction(SIGCONT, &action, nullptr);
}

// No SA_RESTART: a hang-up interrupts the wait for a key, which then ends the program.
void catch_termination_signals() {
  struct sigaction action = signal_action(on_termination_signal);
  sigaction(SIGHUP, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

// Under a file-size limit a write past it then fails with EFBIG, which the program
// reports, instead of ending the program.
void ignore_file_size_signal() {
  struct sigaction ignore = signal_action(SIG_IGN);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

void catch_fatal_signals() {
  struct sigaction action = signal_action(on_fatal_signal);
  for (size_t i = 0; i < std::size(fatal_signals); ++i) {
    sigaction(fatal_signals[i], &action, &restore_on_signal.previous_fatal_actions[i]);
  }
}

// --- The shell

void run_interactive_shell() {
  const char* shell = std::getenv("SHELL");
  if (shell == nullptr || *shell == '\0') shell = "/bin/sh";
  // As system() does: keys that interrupt the shell's programs must not end this one.
  struct sigaction ignore = signal_action(SIG_IGN);
  struct sigaction previous_interrupt;
  struct sigaction previous_quit;
  sigaction(SIGINT, &ignore, &previous_interrupt);
  sigaction(SIGQUIT, &ignore, &previous_quit);
  // The shell has the terminal: a stop meanwhile leaves it as it is.
  struct sigaction stop_as_usual = signal_action(SIG_DFL);
  struct sigaction previous_stop;
  sigaction(SIGTSTP, &stop_as_usual, &previous_stop);
  static constexpr char way_back[] = "Type exit to return to KORDAX II.\r\n";
  write_all(STDOUT_FILENO, way_back, sizeof way_back - 1);
  pid_t child = fork();
  if (child == 0) {
    if (signal(SIGINT, SIG_DFL) == SIG_ERR || signal(SIGQUIT, SIG_DFL) == SIG_ERR) _exit(127);
    char* arguments[] = {const_cast<char*>(shell), nullptr};
    execvp(shell, arguments);
    _exit(127);
  }
  // Told to end meanwhile, the program hangs the shell up rather than wait for it.
  if (child > 0) {
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
      if (hangup_requested) {
        kill(child, SIGHUP);
        break;
      }
    }
  }
  sigaction(SIGINT, &previous_interrupt, nullptr);
  sigaction(SIGQUIT, &previous_quit, nullptr);
  sigaction(SIGTSTP, &previous_stop, nullptr);
}

}  // namespace

// The console of a terminal session: it presents the screen, reads the keys, runs the
// shell and ends the program when the terminal hangs up, saving first.
class TerminalConsole : public Console {
 public:
  explicit TerminalConsole(std::function<bool()> save_at_hangup)
      : on_hangup(std::move(save_at_hangup)) {}

  bool key_waiting() override {
    end_if_hung_up();
    return fetch_key(input, display) == Fetched::key;
  }

  bool pasted_key_waiting() override { return key_waiting() && queued_key_pasted(input); }

  void take_pastes(bool taking) override { let_fields_take_pastes(input, taking); }

  void drop_rest_of_paste() override { drop_rest_of_the_paste(input); }

  uint16_t read_key() override {
    present_now();
    await_key(-1);
    QueuedKey key = take_queued_key(input);
    key_read_pasted = key.pasted;
    return key.pc_key;
  }

  bool last_key_pasted() override { return key_read_pasted; }

  void present_from(const TextScreen& screen) override {
    Console::present_from(screen);
    display.screen = &screen;
  }

  bool ending_requested() override { return hangup_requested != 0; }

  void wait_for_key(int milliseconds) override {
    present_now();
    await_key(std::max(milliseconds, 0));
  }

  void pause(int milliseconds) override {
    present_now();
    long long deadline = monotonic_milliseconds() + milliseconds;
    for (long long left = milliseconds; left > 0; left = deadline - monotonic_milliseconds()) {
      // Woken by a resize, say.
      if (poll(nullptr, 0, static_cast<int>(left)) < 0) present_now();
      end_if_hung_up();
    }
  }

  void present() override { present_now(); }

  long long clock_milliseconds() override {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1'000'000;
  }

  void bell() override { beep(); }

  void run_shell() override {
    def_prog_mode();
    mark_pastes(false);
    restore_cursor(display);
    endwin();
    run_interactive_shell();
    reset_prog_mode();
    // The next presentation, of whatever the program shows next, sends every cell.
    take_back_terminal();
    end_if_hung_up();
  }

  PixelArea pixel_area() override {
    return graphics_pixel_area(display.image, graphics_for_graph(input, display));
  }
  bool show_pixels(const uint8_t* pixels, int width, int height) override {
    return start_showing_pixels(display.image, PixelImage{pixels, width, height});
  }

  void hide_pixels() override {
    if (stop_showing_pixels(display)) repaint_everything(display);
  }

  bool shows_colours() override {
    const TerminalDescription& terminal = display.description;
    return terminal.colour_naming == ColourNaming::pc_rgb ||
           (terminal.colour_naming == ColourNaming::palette &&
            terminal.palette_size != PaletteSize::none);
  }

  // Starts curses on the terminal; false when it cannot.
  bool start() {
    if (!terminal_can_show_the_screen() ||
        !start_terminal_screen(display, nullptr, stdout, stdin)) {
      return false;
    }
    curses_running = true;
    raw();
    noecho();
    nonl();
    // The terminal sends its keys as its description names them; the program reads them
    // itself, so curses never looks at the input, not even to cut an update short.
    typeahead(-1);
    prepare_paste_marks();
    prepare_emergency_reset(paste_marks_off, cursor_shape_reset_sequence(display));
    ask_terminal_about_graphics(input, display.output);
    return true;
  }

  void restore_terminal() {
    if (!curses_running) return;
    curses_running = false;
    mark_pastes(false);
    restore_cursor(display);
    endwin();
  }

 private:
  void present_now() {
    if (continued_after_stop) {
      continued_after_stop = 0;
      reset_prog_mode();
      take_back_terminal();
    }
    present_screen(display);
  }

  void take_back_terminal() {
    take_terminal_back(display);
    mark_pastes(true);
  }

  void mark_pastes(bool on) {
    const char* sequence = on ? paste_marks_on : paste_marks_off;
    output_capability(display.output, sequence);  // sent with the next update
  }

  // A description that names no paste marks (GNU screen's, foot's, kitty's, rxvt's) gets
  // xterm's: the terminals behind those descriptions know them, and a terminal that does
  // not ignores the request, as it ignores every private mode it lacks.
  void prepare_paste_marks() {
    const char* start = terminal_capability("PS");
    const char* end = terminal_capability("PE");
    const char* on = terminal_capability("BE");
    const char* off = terminal_capability("BD");
    if (start == nullptr || end == nullptr || on == nullptr || off == nullptr) {
      start = xterm_paste_start;
      end = xterm_paste_end;
      on = xterm_paste_marks_on;
      off = xterm_paste_marks_off;
    }
    learn_terminal_keys(input, start, end);
    paste_marks_on = on;
    paste_marks_off = off;
    mark_pastes(true);
  }

  // Saves what the hang-up callback saves, gives the terminal back and ends the program.
  void end_if_hung_up() {
    if (!hangup_requested) return;
    bool saved = true;
    if (!ending_after_hangup) {
      ending_after_hangup = true;
      if (on_hangup) saved = on_hangup();
    }
    restore_terminal();
    std::exit(saved ? EXIT_SUCCESS : EXIT_FAILURE);
  }

  // Waits up to milliseconds (-1: no limit) for a key; true when one is waiting.
  bool await_key(int milliseconds) {
    long long deadline = monotonic_milliseconds() + milliseconds;
    int fruitless_wakeups = 0;
    for (;;) {
      end_if_hung_up();
      if (continued_after_stop) present_now();
      Fetched fetched = fetch_key(input, display);
      if (fetched == Fetched::key) return true;
      int left = -1;
      if (milliseconds >= 0) {
        left = static_cast<int>(deadline - monotonic_milliseconds());
        if (left <= 0) return false;
      }
      Waited waited = wait_for_terminal(input, left);
      if (waited == Waited::hang_up) hangup_requested = 1;
      if (waited == Waited::input && fetch_key(input, display) == Fetched::nothing) {
        // Input reported but none readable: the terminal has closed without a hang-up signal.
        if (++fruitless_wakeups >= fruitless_wakeups_of_a_lost_terminal) hangup_requested = 1;
      }
    }
  }

  std::function<bool()> on_hangup;
  TerminalDisplay display;
  TerminalInput input;
  bool curses_running = false;
  bool ending_after_hangup = false;
  bool key_read_pasted = false;
  // Bracketed paste: the terminal marks the start and end of pasted text with two keys
  // of its own once asked (null before the start).
  const char* paste_marks_on = nullptr;
  const char* paste_marks_off = nullptr;
};

TerminalSession::TerminalSession(std::function<bool()> on_hangup)
    : console(std::make_unique<TerminalConsole>(std::move(on_hangup))) {
  if (isatty(input_fd) == 0 || isatty(STDOUT_FILENO) == 0) {
    // The exit status says it when even the message cannot be written.
    (void)std::fputs("kordax: standard input and output must be a terminal\n", stderr);
    std::exit(1);
  }
  // Where the user's locale cannot be had the C locale stays, and the cells outside
  // ASCII are shown by their stand-ins.
  (void)std::setlocale(LC_CTYPE, "");
  restore_on_signal.have_shell_modes = tcgetattr(input_fd, &restore_on_signal.shell_modes) == 0;
  // Before curses starts, so that it leaves these signals to us.
  catch_termination_signals();
  catch_stop_signal();
  catch_continue_signal();
  ignore_file_size_signal();
  if (!console->start()) {
    const char* name = std::getenv("TERM");
    (void)std::fprintf(stderr, "kordax: cannot use the terminal \"%s\"\n",
                       shown_name(name ? name : "").c_str());
    std::exit(1);
  }
  catch_fatal_signals();
}

Console& TerminalSession::terminal_console() {
  return *console;
}

TerminalSession::~TerminalSession() {
  console->restore_terminal();
}
