// The cells of the text screen on the terminal. What the terminal shows is kept, so
// that a presentation sends only the cells that changed, each after an explicit
// cursor move (or, across a short gap on the same row, the unchanged cells between).
#include "platform/terminal_cells.h"

#include <curses.h>

#include <array>
#include <climits>
#include <cstring>
#include <cwchar>
#include <string>

#include "platform/ascii_stand_ins.h"
#include "platform/terminal_output.h"
#include "screen/text_screen.h"

namespace {
struct CellLook {
  attr_t attributes;
  short pair;
};
CellLook looks[32][8];  // by PC text colour (16 and up blink) and background

// What the terminal shows, as last sent; a cell that matches nothing stands for one
// the terminal has not been sent since it was cleared.
constexpr Cell unknown_cell{U'\xFFFFFFFF', 0, 0};
std::array<std::array<Cell, screen_columns>, screen_rows> shown;
bool shown_known = false;

// The terminal's cursor and look as this layer last left them; -1 or false: unknown.
int cursor_row = -1;
int cursor_column = -1;
attr_t look_attributes = A_NORMAL;
short look_pair = 0;
bool look_known = false;

// Unchanged cells up to this many are sent again rather than moving over them.
constexpr int longest_bridged_gap = 4;

const char* cursor_address = nullptr;
const char* clear_capability = nullptr;
// The bytes that move the cursor to each cell, worked out from the terminal's
// description once rather than on every move.
std::array<std::array<std::string, screen_columns>, screen_rows> cursor_moves;
bool moves_keep_look = true;
// Auto margins without the newline glitch: the bottom-right cell would scroll the screen.
bool last_cell_scrolls = false;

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

// --- Characters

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

// --- Output

const char* capability(const char* name) {
  const char* value = tigetstr(name);
  return value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

// Curses keeps the colour pair in the attributes as well; given apart, it takes the
// change for attributes turned off and resets everything first.
void use_look(attr_t attributes, short pair) {
  if (look_known && attributes == look_attributes && pair == look_pair) return;
  vid_puts(attributes | COLOR_PAIR(pair), pair, nullptr, output_character);
  look_attributes = attributes;
  look_pair = pair;
  look_known = true;
}

void use_plain_look() {
  use_look(A_NORMAL, 0);
}

// The PC's own blank, grey on black: what the terminal is cleared to, in the window
// beyond the screen too.
void use_blank_look() {
  const CellLook& look = looks[7][0];
  use_look(look.attributes, look.pair);
}

void advance_cursor() {
  if (cursor_column < 0) return;
  // Past the last column the terminal's cursor waits to wrap: where it is is not known.
  if (++cursor_column >= COLS) cursor_row = cursor_column = -1;
}

// A character the terminal shows in one column: printable ASCII as it is, others in the
// locale's encoding where the locale gives them one column, else a stand-in.
void send_cell(const Cell& cell) {
  const CellLook& look = looks[cell.colour & 31][cell.background & 7];
  char32_t c = cell.character;
  if (c >= 0x20 && c < 0x7F) {
    use_look(look.attributes, look.pair);
    output_character(static_cast<int>(c));
  } else if (auto wide = static_cast<wchar_t>(c); wcwidth(wide) == 1) {
    use_look(look.attributes, look.pair);
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    std::size_t length = std::wcrtomb(bytes, wide, &state);
    output_bytes(length == static_cast<std::size_t>(-1) ? std::string_view("?")
                                                        : std::string_view(bytes, length));
  } else {
    chtype stand_in = stand_in_for(c);
    use_look(look.attributes | (stand_in & A_ATTRIBUTES), look.pair);
    output_character(static_cast<int>(stand_in & A_CHARTEXT));
  }
  advance_cursor();
}

void prepare_cursor_moves() {
  cursor_address = capability("cup");
  for (int row = 0; row < screen_rows; ++row) {
    for (int column = 0; column < screen_columns; ++column) {
      cursor_moves[row][column] = captured_capability(tiparm(cursor_address, row, column));
    }
  }
}

// In a window larger than the screen, the cells right of and below it are written as
// blanks, so that they are grey on black even where clearing gives other colours.
void blank_beyond_screen() {
  for (int row = 0; row < LINES; ++row) {
    int first = row < screen_rows ? screen_columns : 0;
    int count = COLS - first - (row == LINES - 1 && last_cell_scrolls ? 1 : 0);
    if (count <= 0) continue;
    output_capability(tiparm(cursor_address, row, first));
    output_bytes(std::string(static_cast<std::size_t>(count), ' '));
  }
}

void clear_terminal() {
  use_blank_look();
  output_capability(clear_capability);
  blank_beyond_screen();
  output_capability(tiparm(cursor_address, 0, 0));
  cursor_row = cursor_column = 0;
  for (auto& row : shown) row.fill(unknown_cell);
  shown_known = true;
}

// True when the cells from first to before end are few, ASCII and in the look last
// used, so that sending them again is shorter than moving over them.
bool can_bridge(const std::array<Cell, screen_columns>& cells, int first, int end) {
  if (end <= first || end - first > longest_bridged_gap || !look_known) return false;
  for (int k = first; k < end; ++k) {
    const Cell& cell = cells[k];
    const CellLook& look = looks[cell.colour & 31][cell.background & 7];
    bool ascii = cell.character >= 0x20 && cell.character < 0x7F;
    if (!ascii || look.attributes != look_attributes || look.pair != look_pair) return false;
  }
  return true;
}

// Sends the cells of a row from column on that differ from what is shown.
void present_row(int row) {
  const auto& now = the_screen.cells[row];
  auto& was = shown[row];
  for (int column = 0; column < screen_columns; ++column) {
    if (now[column] == was[column]) continue;
    if (row == screen_rows - 1 && column == screen_columns - 1 && last_cell_scrolls) break;
    if (cursor_row == row && can_bridge(now, cursor_column, column)) {
      for (int k = cursor_column; k < column; ++k) send_cell(now[k]);
    } else {
      move_terminal_cursor(row, column);
    }
    send_cell(now[column]);
    was[column] = now[column];
  }
}
}  // namespace

void prepare_cell_looks() {
  prepare_looks();
  prepare_cursor_moves();
  clear_capability = capability("clear");
  moves_keep_look = tigetflag("msgr") > 0;
  last_cell_scrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  forget_shown_cells();
}

void present_changed_cells() {
  if (!shown_known) clear_terminal();
  for (int row = 0; row < screen_rows; ++row) {
    // Equal bytes are equal cells; unequal ones are compared cell by cell.
    if (std::memcmp(&the_screen.cells[row], &shown[row], sizeof shown[row]) != 0) present_row(row);
  }
}

void forget_shown_cells() {
  shown_known = false;
  forget_terminal_look();
  cursor_row = cursor_column = -1;
}

void forget_terminal_look() {
  look_known = false;
}

void present_plain_text(std::string_view ascii_text) {
  clear_terminal();
  shown_known = false;  // the text is not a screen of cells
  output_bytes(ascii_text);
  cursor_row = cursor_column = -1;
}

void move_terminal_cursor(int row, int column) {
  if (row == cursor_row && column == cursor_column) return;
  if (!moves_keep_look) use_plain_look();
  output_bytes(cursor_moves[row][column]);
  cursor_row = row;
  cursor_column = column;
}
