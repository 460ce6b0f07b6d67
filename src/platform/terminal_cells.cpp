// The cells of the text screen on the terminal. What the terminal shows is kept, so
// that a presentation sends only the cells that changed, each in the fewest bytes the
// terminal's description allows: a run of one character by the repeat control, blanks
// at the end of what changes by erasing, and the cursor moved by the shortest control
// or by sending again the few unchanged cells in between.
#include "platform/terminal_cells.h"

#include <curses.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "platform/ascii_stand_ins.h"
#include "platform/terminal_colours.h"
#include "platform/terminal_output.h"
#include "screen/text_screen.h"

namespace {
ColourNaming colour_naming = ColourNaming::palette;
PaletteSize palette_size = PaletteSize::none;
// Without colours, whether the screen around is black decides what black singles out.
bool ground_is_black = false;

// What the terminal shows, as last sent; a cell that matches nothing stands for one
// the terminal has not been sent since it was cleared.
constexpr Cell unknown_cell{U'\xFFFFFFFF', 0, 0};
std::array<std::array<Cell, screen_columns>, screen_rows> shown;
bool shown_known = false;

// The terminal's cursor and look as this layer last left them; -1 or false: unknown.
struct TerminalState {
  int row = -1;
  int column = -1;
  TerminalLook look;
  bool look_known = false;
};

// Bytes for the terminal and the state they leave it in; a copy with empty bytes
// tries out a way of sending without sending it.
struct Writer {
  std::string bytes;
  TerminalState state;
};

TerminalState terminal;

const char* cursor_address = nullptr;
const char* clear_capability = nullptr;
// The bytes of each way of moving the cursor, worked out from the terminal's
// description once rather than on every move ("" where it has none).
std::array<std::array<std::string, screen_columns>, screen_rows> cursor_moves;
std::array<std::string, screen_columns> column_moves;     // to a column of the row
std::array<std::string, screen_columns> rightward_moves;  // by a number of columns
std::string carriage_return;
// The bytes after a character that repeat it until it stands in a number of cells.
std::array<std::string, screen_columns + 1> repeat_suffixes;
// Multiplexers (tmux, GNU screen) repeat only ASCII characters, whatever TERM says.
bool repeats_only_ascii = false;
std::array<std::string, screen_columns + 1> erase_characters;
std::string erase_to_end_of_line;
// Erasing fills cells with the current colours only where the terminal says so
// (back_color_erase); elsewhere they take the terminal's default colours.
bool erases_in_background = false;
bool moves_keep_look = true;
// Auto margins without the newline glitch: the bottom-right cell would scroll the screen.
bool last_cell_scrolls = false;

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

// The bytes of a character the terminal shows in one column as it is: printable ASCII,
// or others in the locale's encoding where the locale gives them one column; false for
// a character that needs a stand-in.
bool direct_bytes(char32_t c, std::string& bytes) {
  if (c >= 0x20 && c < 0x7F) {
    bytes = static_cast<char>(c);
    return true;
  }
  auto wide = static_cast<wchar_t>(c);
  if (wcwidth(wide) != 1) return false;
  char encoded[MB_LEN_MAX];
  std::mbstate_t state{};
  std::size_t length = std::wcrtomb(encoded, wide, &state);
  bytes = length == static_cast<std::size_t>(-1) ? std::string("?") : std::string(encoded, length);
  return true;
}

// --- Looks

// The look of every colour and background where the character does not count (in colours).
std::array<std::array<TerminalLook, 8>, 32> pair_looks;

void prepare_pair_looks() {
  for (int colour = 0; colour < 32; ++colour) {
    for (int background = 0; background < 8; ++background) {
      pair_looks[colour][background] =
          look_of(colour, background, U' ', colour_naming, palette_size, ground_is_black);
    }
  }
}

TerminalLook look_of_cell(const Cell& cell) {
  if (colour_naming == ColourNaming::none) {
    return look_of(cell.colour, cell.background, cell.character, colour_naming, palette_size,
                   ground_is_black);
  }
  return pair_looks[cell.colour & 31][cell.background & 7];
}

void use_look(Writer& out, const TerminalLook& look) {
  if (out.state.look_known && out.state.look == look) return;
  append_look_change(out.bytes, out.state.look, out.state.look_known, look);
  out.state.look = look;
  out.state.look_known = true;
}

void use_plain_look(Writer& out) {
  use_look(out, TerminalLook{});
}

// The PC's own blank, grey on black: what the terminal is cleared to, in the window
// beyond the screen too.
void use_blank_look(Writer& out) {
  use_look(out, look_of_cell(Cell{}));
}

// Erased cells take the current colours but not its attributes (blink, reverse).
bool erases_in_look(const TerminalLook& look) {
  return erases_in_background && look.attributes == 0;
}

// --- Output

const char* capability(const char* name) {
  const char* value = tigetstr(name);
  return value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

void advance_cursor(Writer& out, int cells) {
  if (out.state.column < 0) return;
  out.state.column += cells;
  // Past the last column the terminal's cursor waits to wrap: where it is is not known.
  if (out.state.column >= COLS) out.state.row = out.state.column = -1;
}

void send_cell(Writer& out, const Cell& cell) {
  TerminalLook look = look_of_cell(cell);
  std::string bytes;
  if (direct_bytes(cell.character, bytes)) {
    use_look(out, look);
    out.bytes += bytes;
  } else {
    chtype stand_in = stand_in_for(cell.character);
    if (stand_in & A_ALTCHARSET) look.attributes |= look_alternate_characters;
    use_look(out, look);
    out.bytes += static_cast<char>(stand_in & A_CHARTEXT);
  }
  advance_cursor(out, 1);
}

void keep_shortest(std::string& best, const std::string& candidate) {
  if (!candidate.empty() && (best.empty() || candidate.size() < best.size())) best = candidate;
}

void move_cursor(Writer& out, int row, int column) {
  TerminalState& at = out.state;
  if (row == at.row && column == at.column) return;
  if (!moves_keep_look) use_plain_look(out);
  std::string move = cursor_moves[row][column];
  if (row == at.row && at.column >= 0) {
    keep_shortest(move, column_moves[column]);
    if (column > at.column) keep_shortest(move, rightward_moves[column - at.column]);
    if (column == 0) keep_shortest(move, carriage_return);
  }
  out.bytes += move;
  at.row = row;
  at.column = column;
}

// Brings the cursor to a cell of the row: by a move, or where that is shorter by
// sending again the unchanged cells between.
void reach_cell(Writer& out, const std::array<Cell, screen_columns>& cells, int row, int column) {
  TerminalState& at = out.state;
  if (at.row == row && at.column >= 0 && at.column < column) {
    Writer bridged{{}, at};
    for (int k = at.column; k < column; ++k) send_cell(bridged, cells[k]);
    Writer moved{{}, at};
    move_cursor(moved, row, column);
    if (bridged.bytes.size() < moved.bytes.size() && bridged.state.row == row) {
      out.bytes += bridged.bytes;
      at = bridged.state;
      return;
    }
  }
  move_cursor(out, row, column);
}

// The ways of sending count cells of one character and look from the cursor on.
void send_one_by_one(Writer& out, const Cell& cell, int count) {
  for (int k = 0; k < count; ++k) send_cell(out, cell);
}

bool can_repeat(const Cell& cell) {
  std::string bytes;
  return !repeat_suffixes[2].empty() && direct_bytes(cell.character, bytes) &&
         !(repeats_only_ascii && cell.character >= 0x80);
}

bool send_repeated(Writer& out, const Cell& cell, int count) {
  std::string bytes;
  if (count < 2 || !can_repeat(cell) || !direct_bytes(cell.character, bytes)) return false;
  use_look(out, look_of_cell(cell));
  out.bytes += bytes;
  out.bytes += repeat_suffixes[count];
  advance_cursor(out, count);
  // Some terminals (libvterm) lose a character written into the last column right after
  // a repeat: it goes there by an explicit move.
  if (out.state.column == COLS - 1) out.state.row = out.state.column = -1;
  return true;
}

// Erasing leaves the cursor where it was; reaching_row_end: the cells run to the last
// column of the terminal's row.
bool send_erased(Writer& out, const Cell& cell, int count, bool reaching_row_end) {
  if (cell.character != U' ' || !erases_in_look(look_of_cell(cell))) return false;
  const std::string& erase = reaching_row_end && !erase_to_end_of_line.empty()
                                 ? erase_to_end_of_line
                                 : erase_characters[count];
  if (erase.empty()) return false;
  use_look(out, look_of_cell(cell));
  out.bytes += erase;
  return true;
}

// Sends count cells of one character and look in the shortest way; erasing only where
// nothing more of the row is to be sent, since it does not move the cursor.
void send_run(Writer& out, const Cell& cell, int count, bool reaching_row_end, bool last_of_row) {
  Writer best{{}, out.state};
  send_one_by_one(best, cell, count);
  Writer repeated{{}, out.state};
  if (send_repeated(repeated, cell, count) && repeated.bytes.size() < best.bytes.size()) {
    best = repeated;
  }
  Writer erased{{}, out.state};
  if (last_of_row && send_erased(erased, cell, count, reaching_row_end) &&
      erased.bytes.size() < best.bytes.size()) {
    best = erased;
  }
  out.bytes += best.bytes;
  out.state = best.state;
}

void prepare_cursor_moves() {
  cursor_address = capability("cup");
  const char* column_address = capability("hpa");
  const char* right = capability("cuf");
  for (int column = 0; column < screen_columns; ++column) {
    for (int row = 0; row < screen_rows; ++row) {
      cursor_moves[row][column] = captured_capability(tiparm(cursor_address, row, column));
    }
    if (column_address != nullptr) {
      column_moves[column] = captured_capability(tiparm(column_address, column));
    }
    if (right != nullptr && column > 0) {
      rightward_moves[column] = captured_capability(tiparm(right, column));
    }
  }
  keep_shortest(rightward_moves[1], captured_capability(capability("cuf1")));
  carriage_return = captured_capability(capability("cr"));
}

// The repeat control is written with the character first; its bytes after the
// character are the same for every character, which is what lets a character of the
// locale's encoding, not only a byte, be repeated.
std::string repeat_suffix(const char* repeat, int count) {
  std::string with_a = captured_capability(tiparm(repeat, 'a', count));
  std::string with_b = captured_capability(tiparm(repeat, 'b', count));
  if (with_a.size() < 2 || with_a[0] != 'a' || with_b[0] != 'b' ||
      with_a.compare(1, std::string::npos, with_b, 1) != 0) {
    return "";
  }
  return with_a.substr(1);
}

void prepare_runs() {
  const char* repeat = capability("rep");
  const char* erase = capability("ech");
  erases_in_background = tigetflag("bce") > 0;
  repeats_only_ascii = std::getenv("TMUX") != nullptr || std::getenv("STY") != nullptr;
  for (int count = 0; count <= screen_columns; ++count) {
    repeat_suffixes[count] = repeat != nullptr && count >= 2 ? repeat_suffix(repeat, count) : "";
    erase_characters[count] = erase != nullptr && erases_in_background && count >= 1
                                  ? captured_capability(tiparm(erase, count))
                                  : "";
  }
  erase_to_end_of_line = erases_in_background ? captured_capability(capability("el")) : "";
}

PaletteSize prepare_palette() {
  if (!has_colors() || start_color() != OK) return PaletteSize::none;
  if (COLORS >= 16 && COLOR_PAIRS > 16 * 8) return PaletteSize::sixteen;
  if (COLORS >= 8 && COLOR_PAIRS >= 8 * 8) return PaletteSize::eight;
  return PaletteSize::none;
}

ColourNaming colour_naming_from_environment() {
  bool direct_colour = tigetflag("RGB") > 0 || tigetflag("Tc") > 0;
  return choose_colour_naming(std::getenv("KORDAX_COLOURS"), std::getenv("NO_COLOR"),
                              std::getenv("COLORTERM"), direct_colour);
}

// In a window larger than the screen, the cells right of and below it are made grey on
// black blanks, even where clearing gives other colours.
void blank_beyond_screen(Writer& out) {
  use_blank_look(out);
  for (int row = 0; row < LINES; ++row) {
    int first = row < screen_rows ? screen_columns : 0;
    int count = COLS - first - (row == LINES - 1 && last_cell_scrolls ? 1 : 0);
    if (count <= 0) continue;
    out.bytes += captured_capability(tiparm(cursor_address, row, first));
    if (!erase_to_end_of_line.empty()) {
      out.bytes += erase_to_end_of_line;
    } else {
      out.bytes += std::string(static_cast<std::size_t>(count), ' ');
    }
  }
}

using ShownCells = std::array<std::array<Cell, screen_columns>, screen_rows>;

// Clears the terminal in the look of a blank. Where the terminal erases in the current
// background, every cell of the screen is then that blank; elsewhere nothing is known.
void clear_terminal(Writer& out, ShownCells& cells, const Cell& blank) {
  use_look(out, look_of_cell(blank));
  out.bytes += captured_capability(clear_capability);
  bool known = erases_in_look(look_of_cell(blank));
  if (!known || !(blank == Cell{})) blank_beyond_screen(out);
  out.bytes += captured_capability(tiparm(cursor_address, 0, 0));
  out.state.row = out.state.column = 0;
  for (auto& row : cells) row.fill(known ? blank : unknown_cell);
}

bool changed(const std::array<Cell, screen_columns>& now,
             const std::array<Cell, screen_columns>& was, int column) {
  return !(now[column] == was[column]);
}

// Sends the cells of a row that differ from what is shown, a run of one character and
// look at a time.
void present_row(Writer& out, int row, std::array<Cell, screen_columns>& was) {
  const auto& now = the_screen.cells[row];
  // Writing the bottom-right cell of a screen that scrolls would scroll it.
  int end = row == screen_rows - 1 && last_cell_scrolls ? screen_columns - 1 : screen_columns;
  int last_changed = -1;
  for (int column = 0; column < end; ++column) {
    if (changed(now, was, column)) last_changed = column;
  }
  for (int column = 0; column <= last_changed; ++column) {
    if (!changed(now, was, column)) continue;
    reach_cell(out, now, row, column);
    int run_end = column + 1;
    while (run_end < end && now[run_end] == now[column]) ++run_end;
    int sent_end = run_end;
    while (!changed(now, was, sent_end - 1)) --sent_end;
    // Sent one by one, unchanged cells inside the run are better moved over.
    bool erasable = now[column].character == U' ' && sent_end > last_changed &&
                    !erase_characters[1].empty() && erases_in_look(look_of_cell(now[column]));
    if (!can_repeat(now[column]) && !erasable) {
      sent_end = column + 1;
      while (sent_end < run_end && changed(now, was, sent_end)) ++sent_end;
    }
    bool reaching_row_end = run_end == screen_columns && COLS == screen_columns;
    send_run(out, now[column], sent_end - column, reaching_row_end, sent_end > last_changed);
    for (int k = column; k < sent_end; ++k) was[k] = now[k];
    column = sent_end - 1;
  }
}

void present_rows(Writer& out, ShownCells& cells) {
  for (int row = 0; row < screen_rows; ++row) {
    // Equal bytes are equal cells; unequal ones are compared cell by cell.
    if (std::memcmp(&the_screen.cells[row], &cells[row], sizeof cells[row]) != 0) {
      present_row(out, row, cells[row]);
    }
  }
}

// True when more than half the cells differ from what is shown.
bool most_cells_changed() {
  int count = 0;
  for (int row = 0; row < screen_rows; ++row) {
    if (std::memcmp(&the_screen.cells[row], &shown[row], sizeof shown[row]) == 0) continue;
    for (int column = 0; column < screen_columns; ++column) {
      count += changed(the_screen.cells[row], shown[row], column) ? 1 : 0;
    }
  }
  return 2 * count > screen_rows * screen_columns;
}

// The blank the screen has most of, among those erasing can make.
Cell most_common_blank() {
  std::array<std::array<int, 8>, 32> counts{};
  Cell best;
  int best_count = 0;
  for (const auto& row : the_screen.cells) {
    for (const Cell& cell : row) {
      if (cell.character != U' ' || !erases_in_look(look_of_cell(cell))) continue;
      int& count = counts[cell.colour & 31][cell.background & 7];
      if (++count > best_count) best = cell, best_count = count;
    }
  }
  return best;
}

// Where most of the screen changes, clearing it to its commonest blank first may be
// shorter than sending the changes: both are tried and the shorter is sent.
void present_cells(Writer& out) {
  bool clearing_may_help =
      erases_in_look(TerminalLook{}) && clear_capability != nullptr && most_cells_changed();
  if (!clearing_may_help) {
    present_rows(out, shown);
    return;
  }
  Writer kept{{}, out.state};
  ShownCells kept_cells = shown;
  present_rows(kept, kept_cells);
  Writer cleared{{}, out.state};
  ShownCells cleared_cells;
  clear_terminal(cleared, cleared_cells, most_common_blank());
  present_rows(cleared, cleared_cells);
  bool clear = cleared.bytes.size() < kept.bytes.size();
  out.bytes += clear ? cleared.bytes : kept.bytes;
  out.state = clear ? cleared.state : kept.state;
  shown = clear ? cleared_cells : kept_cells;
}

// Without colours black singles something out only where the screen around is not black.
void follow_ground() {
  if (colour_naming != ColourNaming::none) return;
  int black_cells = 0;
  for (const auto& row : the_screen.cells) {
    for (const Cell& cell : row) black_cells += (cell.background & 7) == 0 ? 1 : 0;
  }
  bool black_ground = 2 * black_cells > screen_rows * screen_columns;
  if (black_ground == ground_is_black) return;
  ground_is_black = black_ground;
  forget_shown_cells();  // cells that stay look different now
}

// The bytes gathered by a writer go out, and what they leave is what the terminal shows.
void send(Writer& out) {
  output_bytes(out.bytes);
  terminal = out.state;
}
}  // namespace

void prepare_cell_looks() {
  palette_size = prepare_palette();
  colour_naming = colour_naming_from_environment();
  prepare_look_sequences(colour_naming);
  prepare_pair_looks();
  prepare_cursor_moves();
  prepare_runs();
  clear_capability = capability("clear");
  moves_keep_look = tigetflag("msgr") > 0;
  last_cell_scrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  forget_shown_cells();
}

void present_changed_cells() {
  follow_ground();
  Writer out{{}, terminal};
  if (!shown_known) {
    clear_terminal(out, shown, most_common_blank());
    shown_known = true;
  }
  present_cells(out);
  send(out);
}

void forget_shown_cells() {
  shown_known = false;
  forget_terminal_look();
  terminal.row = terminal.column = -1;
}

void forget_terminal_look() {
  terminal.look_known = false;
}

void present_plain_text(std::string_view ascii_text) {
  Writer out{{}, terminal};
  clear_terminal(out, shown, Cell{});
  shown_known = false;  // the text is not a screen of cells
  out.bytes += ascii_text;
  out.state.row = out.state.column = -1;
  send(out);
}

std::string look_sequence(const Cell& cell) {
  std::string bytes;
  append_look_change(bytes, TerminalLook{}, false, look_of_cell(cell));
  return bytes;
}

void move_terminal_cursor(int row, int column) {
  Writer out{{}, terminal};
  move_cursor(out, row, column);
  send(out);
}
