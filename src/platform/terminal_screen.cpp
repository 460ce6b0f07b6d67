// Presenting the text screen with curses: each PC colour and background as a colour
// pair, each cell as a wide character, the cursor with its shape, and the window size.
#include "platform/terminal_screen.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "platform/ascii_stand_ins.h"
#include "platform/enlarge_request.h"
#include "platform/terminal_sixel.h"
#include "platform/whole_file.h"
#include "screen/number_format.h"
#include "screen/text_screen.h"

namespace {
constexpr int output_fd = STDOUT_FILENO;

bool cursor_shape_changeable = false;
int cursor_shape_sent = 0;  // the DECSCUSR value last sent, 0 for the terminal's default

struct CellLook {
  attr_t attributes;
  short pair;
};
CellLook looks[32][8];  // by PC text colour (16 and up blink) and background

// --- Colours

// The PC numbers its colours blue-green-red, the terminal red-green-blue.
short terminal_colour(int pc_colour) {
  return static_cast<short>((pc_colour & 10) | (pc_colour & 1) << 2 | (pc_colour & 4) >> 2);
}

// On eight colours pair 0 is fixed as grey on black, so grey on black and black on black
// trade places.
short eight_colour_pair(int text, int background) {
  int pair = terminal_colour(text) * 8 + terminal_colour(background);
  constexpr int grey_on_black = 7 * 8;
  if (pair == grey_on_black) return 0;
  if (pair == 0) return grey_on_black;
  return static_cast<short>(pair);
}

short sixteen_colour_pair(int text, int background) {
  return static_cast<short>(1 + text * 8 + background);
}

void prepare_looks() {
  bool has_colour = has_colors() && start_color() == OK;
  bool sixteen = has_colour && COLORS >= 16 && COLOR_PAIRS > 16 * 8;
  bool eight = has_colour && !sixteen && COLORS >= 8 && COLOR_PAIRS >= 8 * 8;
  for (int text = 0; text < 16; ++text) {
    for (int background = 0; background < 8; ++background) {
      if (sixteen) {
        init_pair(sixteen_colour_pair(text, background), terminal_colour(text),
                  terminal_colour(background));
      } else if (eight && text < 8 && eight_colour_pair(text, background) != 0) {
        init_pair(eight_colour_pair(text, background), terminal_colour(text),
                  terminal_colour(background));
      }
    }
  }
  for (int colour = 0; colour < 32; ++colour) {
    int text = colour & 15;
    for (int background = 0; background < 8; ++background) {
      CellLook& look = looks[colour][background];
      look.attributes = colour & 16 ? A_BLINK : A_NORMAL;
      look.pair = 0;
      if (sixteen) {
        look.pair = sixteen_colour_pair(text, background);
        continue;
      }
      if (text & 8) look.attributes |= A_BOLD;
      if (eight) {
        look.pair = eight_colour_pair(text & 7, background);
      } else if (background == 7) {
        look.attributes |= A_REVERSE;  // no colours: the grey boxes stand out reversed
      }
    }
  }
}

// --- Cursor shape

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

void send_cursor_shape(int shape) {
  if (!cursor_shape_changeable || shape == cursor_shape_sent) return;
  std::string sequence = format_text("\033[%d q", shape);
  write_all(output_fd, sequence.data(), sequence.size());
  cursor_shape_sent = shape;
}

// --- Presenting the text screen

// Picks up a resize that arrived while the program was busy, not waiting for a key.
void follow_terminal_size() {
  winsize size;
  if (ioctl(output_fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  if (size.ws_row == LINES && size.ws_col == COLS) return;
  resizeterm(size.ws_row, size.ws_col);
  erase();
}

struct StandIn {
  char32_t character;
  char line_drawing;  // the VT100 line-drawing letter curses maps to the terminal's own
};

// For a locale that cannot show the box, block and arrow characters.
constexpr StandIn stand_ins[] = {
    {U'─', 'q'}, {U'│', 'x'}, {U'┌', 'l'}, {U'┐', 'k'}, {U'└', 'm'}, {U'┘', 'j'}, {U'┼', 'n'},
    {U'█', '0'}, {U'▀', '0'}, {U'▄', '0'}, {U'↑', '-'}, {U'↓', '.'}, {U'°', 'f'},
};

chtype stand_in_for(char32_t character) {
  for (const StandIn& stand_in : stand_ins) {
    if (stand_in.character == character) return NCURSES_ACS(stand_in.line_drawing);
  }
  return static_cast<chtype>(ascii_stand_in(character));
}

void draw_cell(int row, int column, const Cell& cell) {
  const CellLook& look = looks[cell.colour & 31][cell.background & 7];
  wchar_t text[2] = {static_cast<wchar_t>(cell.character), L'\0'};
  attr_t attributes = look.attributes;
  if (wcwidth(text[0]) != 1) {
    chtype stand_in = stand_in_for(cell.character);
    text[0] = static_cast<wchar_t>(stand_in & A_CHARTEXT);
    attributes |= stand_in & A_ATTRIBUTES;
  }
  cchar_t shown;
  setcchar(&shown, text, attributes, look.pair, nullptr);
  mvadd_wch(row, column, &shown);
}

void place_cursor() {
  if (!the_screen.cursor_visible) {
    curs_set(0);
    return;
  }
  int row = the_screen.window.top + the_screen.row - 2;
  int column = the_screen.window.left + the_screen.column - 2;
  move(std::min(std::max(row, 0), screen_rows - 1),
       std::min(std::max(column, 0), screen_columns - 1));
  bool block = the_screen.cursor_shape == CursorShape::block;
  // Without shape sequences the "very visible" cursor is the terminal's block, if any.
  curs_set(cursor_shape_changeable || !block ? 1 : 2);
}

void show_enlarge_request() {
  erase();
  mvaddnstr(0, 0, enlarge_request(COLS, LINES).c_str(), COLS);
  curs_set(0);
  refresh();
}

}  // namespace

void present_screen() {
  follow_terminal_size();
  if (terminal_too_small()) {
    show_enlarge_request();
    return;
  }
  for (int row = 0; row < screen_rows; ++row) {
    for (int column = 0; column < screen_columns; ++column) {
      draw_cell(row, column, the_screen.cells[row][column]);
    }
  }
  place_cursor();
  refresh();
  present_pixels();
  if (the_screen.cursor_visible) {
    send_cursor_shape(the_screen.cursor_shape == CursorShape::block ? 2 : 4);
  }
}

bool terminal_too_small() {
  return LINES < screen_rows || COLS < screen_columns;
}

void prepare_terminal_screen() {
  prepare_looks();
  cursor_shape_changeable = terminal_takes_cursor_shapes();
}

void reset_cursor_shape() {
  send_cursor_shape(0);
}

const char* cursor_shape_reset_sequence() {
  return cursor_shape_changeable ? "\033[0 q" : "";
}
