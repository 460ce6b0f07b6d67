// Presenting the text screen on the terminal: starting curses, following the window's
// size, the cursor with its shape and visibility, and each update sent in one write.
#include "platform/terminal_screen.h"

#include <curses.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/enlarge_request.h"
#include "platform/terminal_cells.h"
#include "platform/terminal_sixel.h"
#include "screen/text_screen.h"
#include "text/number_format.h"

namespace {
int output_fd = -1;

bool cursor_shape_changeable = false;
int cursor_shape_sent = 0;  // the DECSCUSR value last sent, 0 for the terminal's default

enum class Visibility { unknown, hidden, normal, very_visible };
Visibility visibility_sent = Visibility::unknown;
const char* visibility_capabilities[4] = {};

// --- Cursor

// Terminals that take DECSCUSR say so in their description (Ss) or are xterm-like.
bool terminal_takes_cursor_shapes() {
  const char* shape_capability = tigetstr("Ss");
  if (shape_capability != nullptr && shape_capability != reinterpret_cast<char*>(-1)) return true;
  const char* name = std::getenv("TERM");
  if (name == nullptr) return false;
  for (const char* family : {"xterm", "tmux", "screen", "rxvt", "alacritty", "foot", "kitty"}) {
    if (std::strncmp(name, family, std::strlen(family)) == 0) return true;
  }
  return false;
}

void prepare_cursor_visibility() {
  visibility_capabilities[int(Visibility::hidden)] = tigetstr("civis");
  visibility_capabilities[int(Visibility::normal)] = tigetstr("cnorm");
  const char* very_visible = tigetstr("cvvis");
  visibility_capabilities[int(Visibility::very_visible)] =
      very_visible != nullptr && very_visible != reinterpret_cast<char*>(-1)
          ? very_visible
          : visibility_capabilities[int(Visibility::normal)];
}

void send_cursor_shape(int shape) {
  if (!cursor_shape_changeable || shape == cursor_shape_sent) return;
  output_bytes(format_text("\033[%d q", shape));
  cursor_shape_sent = shape;
}

void send_cursor_visibility(Visibility visibility) {
  if (visibility == visibility_sent) return;
  output_capability(visibility_capabilities[int(visibility)]);
  visibility_sent = visibility;
}

void present_cursor(const TextScreen& screen) {
  if (!screen.cursor_visible) {
    send_cursor_visibility(Visibility::hidden);
    return;
  }
  int row = screen.window.top + screen.row - 2;
  int column = screen.window.left + screen.column - 2;
  move_terminal_cursor(std::clamp(row, 0, screen_rows - 1),
                       std::clamp(column, 0, screen_columns - 1));
  bool block = screen.cursor_shape == CursorShape::block;
  // Without shape sequences the "very visible" cursor is the terminal's block, if any.
  send_cursor_visibility(cursor_shape_changeable || !block ? Visibility::normal
                                                           : Visibility::very_visible);
  send_cursor_shape(block ? 2 : 4);
}

// --- Size

// Curses keeps a picture of the whole window: a window reported larger than any real
// one (up to 65535 x 65535) is taken as this large, which holds the screen many times.
constexpr int largest_rows = 500, largest_columns = 1000;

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
void follow_terminal_size() {
  winsize size;
  if (ioctl(output_fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  int rows = std::min<int>(size.ws_row, largest_rows);
  int columns = std::min<int>(size.ws_col, largest_columns);
  if (rows == LINES && columns == COLS) return;
  resizeterm(rows, columns);
  repaint_everything();
}

void show_enlarge_request() {
  present_plain_text(enlarge_request(COLS, LINES));
  send_cursor_visibility(Visibility::hidden);
}
}  // namespace

bool start_terminal_screen(const char* terminal_type, FILE* output, FILE* input) {
  // A window larger than any real one: curses starts at the description's size instead,
  // and follow_terminal_size bounds it; curses follows no resize itself.
  catch_window_resizes();
  winsize size;
  if (ioctl(fileno(output), TIOCGWINSZ, &size) == 0 &&
      (size.ws_row > largest_rows || size.ws_col > largest_columns)) {
    use_env(FALSE);
  }
  if (newterm(terminal_type, output, input) == nullptr) return false;
  const char* cursor_address = tigetstr("cup");
  if (cursor_address == nullptr || cursor_address == reinterpret_cast<char*>(-1)) {
    endwin();
    return false;
  }
  output_fd = fileno(output);
  send_output_to(output_fd);
  prepare_cell_looks();
  prepare_cursor_visibility();
  cursor_shape_changeable = terminal_takes_cursor_shapes();
  // Curses takes the terminal over once (alternate screen, modes) and clears it;
  // afterwards it only reads keys, and the cells go out through present_screen.
  refresh();
  follow_terminal_size();
  return true;
}

void present_screen(const TextScreen& screen) {
  follow_terminal_size();
  if (terminal_too_small()) {
    show_enlarge_request();
  } else {
    present_changed_cells(screen);
    present_cursor(screen);
    present_pixels(screen);
  }
  flush_output();
}

bool take_window_resize() {
  if (!window_resized) return false;
  window_resized = 0;
  return true;
}

void repaint_everything() {
  forget_shown_cells();
  // Curses has its own picture of the window to repaint after a resize; marking it as
  // sent keeps the next key read from painting it over the program's cells.
  wnoutrefresh(stdscr);
}

bool terminal_too_small() {
  return LINES < screen_rows || COLS < screen_columns;
}

void restore_cursor() {
  send_cursor_shape(0);
  send_cursor_visibility(Visibility::normal);
  flush_output();
  visibility_sent = Visibility::unknown;
}

const char* cursor_shape_reset_sequence() {
  return cursor_shape_changeable ? "\033[0 q" : "";
}
