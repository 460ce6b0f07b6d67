// Writing cells, looks and cursor moves for the terminal: the capabilities they use are
// read from its description once, and each way of sending is tried on a copy of the
// writer so that the shortest is kept.
#include "platform/terminal_writer.h"

#include <curses.h>

#include <climits>
#include <cstdlib>
#include <cwchar>

#include "platform/ascii_stand_ins.h"
#include "platform/terminal_output.h"

namespace {
ColourNaming colour_naming = ColourNaming::palette;
PaletteSize palette_size = PaletteSize::none;
// Without colours, whether the screen around is black decides what black singles out.
bool ground_is_black = false;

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

void use_plain_look(Writer& out) {
  use_look(out, TerminalLook{});
}

// The PC's own blank, grey on black: what the terminal is cleared to, in the window
// beyond the screen too.
void use_blank_look(Writer& out) {
  use_look(out, look_of_cell(Cell{}));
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

void keep_shortest(std::string& best, const std::string& candidate) {
  if (!candidate.empty() && (best.empty() || candidate.size() < best.size())) best = candidate;
}

// The ways of sending count cells of one character and look from the cursor on.
void send_one_by_one(Writer& out, const Cell& cell, int count) {
  for (int k = 0; k < count; ++k) send_cell(out, cell);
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

}  // namespace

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

bool erases_in_look(const TerminalLook& look) {
  return erases_in_background && look.attributes == 0;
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

bool can_repeat(const Cell& cell) {
  std::string bytes;
  return !repeat_suffixes[2].empty() && direct_bytes(cell.character, bytes) &&
         !(repeats_only_ascii && cell.character >= 0x80);
}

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

void prepare_writer() {
  palette_size = prepare_palette();
  colour_naming = colour_naming_from_environment();
  prepare_look_sequences(colour_naming);
  prepare_pair_looks();
  prepare_cursor_moves();
  prepare_runs();
  clear_capability = capability("clear");
  moves_keep_look = tigetflag("msgr") > 0;
  last_cell_scrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
}

bool looks_follow_ground() {
  return colour_naming == ColourNaming::none;
}

bool follow_ground_black(bool ground_black) {
  if (colour_naming != ColourNaming::none || ground_black == ground_is_black) return false;
  ground_is_black = ground_black;
  return true;
}

bool can_clear() {
  return erases_in_look(TerminalLook{}) && clear_capability != nullptr;
}

bool bottom_right_cell_scrolls() {
  return last_cell_scrolls;
}

bool can_erase(const Cell& cell) {
  return cell.character == U' ' && !erase_characters[1].empty() &&
         erases_in_look(look_of_cell(cell));
}

void send_clear(Writer& out, bool blank_beyond) {
  out.bytes += captured_capability(clear_capability);
  if (blank_beyond) blank_beyond_screen(out);
  out.bytes += captured_capability(tiparm(cursor_address, 0, 0));
  out.state.row = out.state.column = 0;
}
