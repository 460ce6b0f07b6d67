// Presenting the text screen on the terminal: starting curses, following the window's
// size, the cursor with its shape and visibility, and each update sent in one write.
#include "platform/terminal_screen.h"

#include <curses.h>
#include <sys/ioctl.h>

#include <algorithm>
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

void present_cursor() {
  if (!the_screen.cursor_visible) {
    send_cursor_visibility(Visibility::hidden);
    return;
  }
  int row = the_screen.window.top + the_screen.row - 2;
  int column = the_screen.window.left + the_screen.column - 2;
  move_terminal_cursor(std::clamp(row, 0, screen_rows - 1),
                       std::clamp(column, 0, screen_columns - 1));
  bool block = the_screen.cursor_shape == CursorShape::block;
  // Without shape sequences the "very visible" cursor is the terminal's block, if any.
  send_cursor_visibility(cursor_shape_changeable || !block ? Visibility::normal
                                                           : Visibility::very_visible);
  send_cursor_shape(block ? 2 : 4);
}

// --- Size

// Picks up a resize that arrived while the program was busy, not waiting for a key.
void follow_terminal_size() {
  winsize size;
  if (ioctl(output_fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  if (size.ws_row == LINES && size.ws_col == COLS) return;
  resizeterm(size.ws_row, size.ws_col);
  repaint_everything();
}

void show_enlarge_request() {
  present_plain_text(enlarge_request(COLS, LINES));
  send_cursor_visibility(Visibility::hidden);
}
}  // namespace

bool start_terminal_screen(const char* terminal_type, FILE* output, FILE* input) {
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
  return true;
}

void present_screen() {
  follow_terminal_size();
  if (terminal_too_small()) {
    show_enlarge_request();
  } else {
    present_changed_cells();
    present_cursor();
    present_pixels();
  }
  flush_output();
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
