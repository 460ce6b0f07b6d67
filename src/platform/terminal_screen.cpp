// Presenting the text screen on the terminal: starting curses, following the window's
// size, the cursor with its shape and visibility, and each update sent in one write.
#include "platform/terminal_screen.h"

#include <curses.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/enlarge_request.h"
#include "platform/terminal_cells.h"
#include "platform/terminal_output.h"
#include "platform/terminal_sixel.h"
#include "screen/text_screen.h"
#include "text/number_format.h"

namespace {
// --- Cursor

// Terminals that take DECSCUSR say so in their description (Ss) or are xterm-like.
bool terminal_takes_cursor_shapes() {
  if (terminal_capability("Ss") != nullptr) return true;
  const char* name = std::getenv("TERM");
  if (name == nullptr) return false;
  for (const char* family : {"xterm", "tmux", "screen", "rxvt", "alacritty", "foot", "kitty"}) {
    if (std::strncmp(name, family, std::strlen(family)) == 0) return true;
  }
  return false;
}

void prepare_cursor_visibility(TerminalCursor& cursor) {
  auto& capabilities = cursor.visibility_capabilities;
  capabilities[int(Visibility::hidden)] = tigetstr("civis");
  capabilities[int(Visibility::normal)] = tigetstr("cnorm");
  const char* very_visible = terminal_capability("cvvis");
  capabilities[int(Visibility::very_visible)] =
      very_visible != nullptr ? very_visible : capabilities[int(Visibility::normal)];
}

void send_cursor_shape(TerminalDisplay& display, int shape) {
  TerminalCursor& cursor = display.cursor;
  if (!cursor.shape_changeable || shape == cursor.shape_sent) return;
  output_bytes(display.output, format_text("\033[%d q", shape));
  cursor.shape_sent = shape;
}

void send_cursor_visibility(TerminalDisplay& display, Visibility visibility) {
  TerminalCursor& cursor = display.cursor;
  if (visibility == cursor.visibility_sent) return;
  output_capability(display.output, cursor.visibility_capabilities[int(visibility)]);
  cursor.visibility_sent = visibility;
}

void present_cursor(TerminalDisplay& display) {
  const TextScreen& screen = *display.screen;
  if (!screen.cursor_visible) {
    send_cursor_visibility(display, Visibility::hidden);
    return;
  }
  int row = screen.window.top() + screen.row - 2;
  int column = screen.window.left() + screen.column - 2;
  move_terminal_cursor(display, std::clamp(row, 0, screen_rows - 1),
                       std::clamp(column, 0, screen_columns - 1));
  bool block = screen.cursor_shape == CursorShape::block;
  // Without shape sequences the "very visible" cursor is the terminal's block, if any.
  send_cursor_visibility(display, display.cursor.shape_changeable || !block
                                      ? Visibility::normal
                                      : Visibility::very_visible);
  send_cursor_shape(display, block ? 2 : 4);
}

// --- Size

// Curses keeps a picture of the whole window: a window reported larger than any real
// one (up to 65535 x 65535) is taken as this large, which holds the screen many times.
constexpr int largest_rows = 500, largest_columns = 1000;

// Set by the resize signal's handler, which can reach nothing kept in an object.
volatile sig_atomic_t window_resized = 0;

extern "C" void on_window_resize(int) {
  window_resized = 1;
}

// Caught here rather than by curses, which would take the window's size unbounded. No
// SA_RESTART: a resize wakes the wait for a key.
void catch_window_resizes() {
  struct sigaction action {};
  action.sa_handler = on_window_resize;
  sigemptyset(&action.sa_mask);
  sigaction(SIGWINCH, &action, nullptr);
}

// Picks up a resize that arrived while the program was busy, not waiting for a key.
void follow_terminal_size(TerminalDisplay& display) {
  winsize size;
  if (ioctl(display.output.fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0)
    return;
  int rows = std::min<int>(size.ws_row, largest_rows);
  int columns = std::min<int>(size.ws_col, largest_columns);
  if (rows == LINES && columns == COLS) return;
  resizeterm(rows, columns);
  repaint_everything(display);
}

// Curses sizes its windows from LINES and COLUMNS in the environment before the
// terminal's own report. The size comes from the terminal wherever it reports one (a
// report larger than any real window: the description's size, bounded once started);
// only a terminal that reports none, a serial line say, is sized from the environment,
// and then only within the largest window taken.
void choose_where_curses_takes_the_size(int fd) {
  winsize size;
  if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    use_env(FALSE);
    use_tioctl(size.ws_row <= largest_rows && size.ws_col <= largest_columns);
    return;
  }
  for (auto [name, largest] : {std::pair{"LINES", largest_rows}, {"COLUMNS", largest_columns}}) {
    const char* value = std::getenv(name);
    if (value != nullptr && (std::strlen(value) > 4 || std::atoi(value) > largest)) use_env(FALSE);
  }
}

// Curses writes to the terminal by itself where it starts (the alternate screen, its
// modes) and where the keypad mode is set. Those bytes are caught in a pipe while the
// procedure runs and go out with the program's next update, in its one write.
std::string curses_output_of(int fd, void (*procedure)()) {
  int ends[2];
  int terminal = dup(fd);
  if (terminal < 0 || pipe2(ends, O_CLOEXEC) != 0) {
    if (terminal >= 0) close(terminal);
    procedure();
    return {};
  }
  dup2(ends[1], fd);
  close(ends[1]);
  procedure();
  dup2(terminal, fd);
  close(terminal);
  std::string caught;
  char bytes[512];
  for (ssize_t got; (got = read(ends[0], bytes, sizeof bytes)) != 0;) {
    if (got > 0)
      caught.append(bytes, static_cast<size_t>(got));
    else if (errno != EINTR)
      break;
  }
  close(ends[0]);
  return caught;
}

// Curses's own picture of the window is never sent: left untouched, nothing makes curses
// refresh it.
void set_keypad_mode() {
  untouchwin(stdscr);
  keypad(stdscr, TRUE);
}

void show_enlarge_request(TerminalDisplay& display) {
  present_plain_text(display, enlarge_request(COLS, LINES));
  send_cursor_visibility(display, Visibility::hidden);
}
}  // namespace

bool start_terminal_screen(TerminalDisplay& display, const char* terminal_type, FILE* output,
                           FILE* input) {
  // Curses follows no resize itself.
  catch_window_resizes();
  choose_where_curses_takes_the_size(fileno(output));
  if (newterm(terminal_type, output, input) == nullptr) return false;
  if (terminal_capability("cup") == nullptr) {
    endwin();
    return false;
  }
  display.output.fd = fileno(output);
  prepare_cell_looks(display);
  prepare_cursor_visibility(display.cursor);
  display.cursor.shape_changeable = terminal_takes_cursor_shapes();
  // Curses's bytes that take the terminal over (alternate screen, modes) go out with
  // the first presentation, which clears the terminal and sends every cell once.
  output_bytes(display.output, curses_output_of(display.output.fd, set_keypad_mode));
  follow_terminal_size(display);
  return true;
}

void present_screen(TerminalDisplay& display) {
  follow_terminal_size(display);
  if (terminal_too_small()) {
    show_enlarge_request(display);
  } else {
    present_changed_cells(display);
    present_pixels(display);
    present_cursor(display);
  }
  flush_output(display.output);
}

bool take_window_resize() {
  if (!window_resized) return false;
  window_resized = 0;
  return true;
}

void repaint_everything(TerminalDisplay& display) {
  forget_shown_cells(display.shown);
  // Curses has its own picture of the window to repaint after a resize; marking it as
  // sent keeps the next key read from painting it over the program's cells.
  wnoutrefresh(stdscr);
}

void take_terminal_back(TerminalDisplay& display) {
  output_capability(display.output, terminal_capability("smcup"));
  output_bytes(display.output, curses_output_of(display.output.fd, set_keypad_mode));
  display.cursor.visibility_sent = Visibility::unknown;
  display.cursor.shape_sent = 0;
  display.image.drawn_at_rows = display.image.drawn_at_columns = 0;
  repaint_everything(display);
}

bool terminal_too_small() {
  return LINES < screen_rows || COLS < screen_columns;
}

void restore_cursor(TerminalDisplay& display) {
  send_cursor_shape(display, 0);
  send_cursor_visibility(display, Visibility::normal);
  flush_output(display.output);
  display.cursor.visibility_sent = Visibility::unknown;
}

const char* cursor_shape_reset_sequence(const TerminalDisplay& display) {
  return display.cursor.shape_changeable ? "\033[0 q" : "";
}
