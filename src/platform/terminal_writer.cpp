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

void prepare_pair_looks(TerminalDescription& terminal) {
  for (int colour = 0; colour < 32; ++colour) {
    for (int background = 0; background < 8; ++background) {
      terminal.pair_looks[colour][background] =
          look_of(colour, background, U' ', terminal.colour_naming, terminal.palette_size,
                  terminal.ground_is_black);
    }
  }
}

void use_plain_look(Writer& out) {
  use_look(out, TerminalLook{});
}

// The PC's own blank, grey on black: what the terminal is cleared to, in the window
// beyond the screen too.
void use_blank_look(Writer& out) {
  use_look(out, look_of_cell(*out.terminal, Cell{}));
}

// --- Output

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
  const TerminalDescription& terminal = *out.terminal;
  if (count < 2 || !can_repeat(terminal, cell) || !direct_bytes(cell.character, bytes)) {
    return false;
  }
  use_look(out, look_of_cell(terminal, cell));
  out.bytes += bytes;
  out.bytes += terminal.repeat_suffixes[count];
  advance_cursor(out, count);
  // Some terminals (libvterm) lose a character written into the last column right after
  // a repeat: it goes there by an explicit move.
  if (out.state.column == COLS - 1) out.state.row = out.state.column = -1;
  return true;
}

// Erasing leaves the cursor where it was; reaching_row_end: the cells run to the last
// column of the terminal's row.
bool send_erased(Writer& out, const Cell& cell, int count, bool reaching_row_end) {
  const TerminalDescription& terminal = *out.terminal;
  TerminalLook look = look_of_cell(terminal, cell);
  if (cell.character != U' ' || !erases_in_look(terminal, look)) return false;
  const std::string& erase = reaching_row_end && !terminal.erase_to_end_of_line.empty()
                                 ? terminal.erase_to_end_of_line
                                 : terminal.erase_characters[count];
  if (erase.empty()) return false;
  use_look(out, look);
  out.bytes += erase;
  return true;
}

void prepare_cursor_moves(TerminalDescription& terminal) {
  const char* cursor_address = terminal.cursor_address = terminal_capability("cup");
  const char* column_address = terminal_capability("hpa");
  const char* right = terminal_capability("cuf");
  for (int column = 0; column < screen_columns; ++column) {
    for (int row = 0; row < screen_rows; ++row) {
      terminal.cursor_moves[row][column] = captured_capability(tiparm(cursor_address, row, column));
    }
    if (column_address != nullptr) {
      terminal.column_moves[column] = captured_capability(tiparm(column_address, column));
    }
    if (right != nullptr && column > 0) {
      terminal.rightward_moves[column] = captured_capability(tiparm(right, column));
    }
  }
  keep_shortest(terminal.rightward_moves[1], captured_capability(terminal_capability("cuf1")));
  terminal.carriage_return = captured_capability(terminal_capability("cr"));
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

void prepare_runs(TerminalDescription& terminal) {
  const char* repeat = terminal_capability("rep");
  const char* erase = terminal_capability("ech");
  bool erases_in_background = terminal.erases_in_background = tigetflag("bce") > 0;
  terminal.repeats_only_ascii = std::getenv("TMUX") != nullptr || std::getenv("STY") != nullptr;
  for (int count = 0; count <= screen_columns; ++count) {
    terminal.repeat_suffixes[count] =
        repeat != nullptr && count >= 2 ? repeat_suffix(repeat, count) : "";
    terminal.erase_characters[count] = erase != nullptr && erases_in_background && count >= 1
                                           ? captured_capability(tiparm(erase, count))
                                           : "";
  }
  terminal.erase_to_end_of_line =
      erases_in_background ? captured_capability(terminal_capability("el")) : "";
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
  const TerminalDescription& terminal = *out.terminal;
  use_blank_look(out);
  for (int row = 0; row < LINES; ++row) {
    int first = row < screen_rows ? screen_columns : 0;
    int count = COLS - first - (row == LINES - 1 && terminal.last_cell_scrolls ? 1 : 0);
    if (count <= 0) continue;
    out.bytes += captured_capability(tiparm(terminal.cursor_address, row, first));
    if (!terminal.erase_to_end_of_line.empty()) {
      out.bytes += terminal.erase_to_end_of_line;
    } else {
      out.bytes += std::string(static_cast<std::size_t>(count), ' ');
    }
  }
}

}  // namespace

Writer trial_of(const Writer& out) {
  return Writer{out.terminal, {}, out.state};
}

TerminalLook look_of_cell(const TerminalDescription& terminal, const Cell& cell) {
  if (terminal.colour_naming == ColourNaming::none) {
    return look_of(cell.colour, cell.background, cell.character, terminal.colour_naming,
                   terminal.palette_size, terminal.ground_is_black);
  }
  return terminal.pair_looks[cell.colour & 31][cell.background & 7];
}

void use_look(Writer& out, const TerminalLook& look) {
  if (out.state.look_known && out.state.look == look) return;
  append_look_change(out.terminal->looks, out.bytes, out.state.look, out.state.look_known, look);
  out.state.look = look;
  out.state.look_known = true;
}

bool erases_in_look(const TerminalDescription& terminal, const TerminalLook& look) {
  return terminal.erases_in_background && look.attributes == 0;
}

void send_cell(Writer& out, const Cell& cell) {
  TerminalLook look = look_of_cell(*out.terminal, cell);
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
  const TerminalDescription& terminal = *out.terminal;
  TerminalState& at = out.state;
  if (row == at.row && column == at.column) return;
  if (!terminal.moves_keep_look) use_plain_look(out);
  std::string move = terminal.cursor_moves[row][column];
  if (row == at.row && at.column >= 0) {
    keep_shortest(move, terminal.column_moves[column]);
    if (column > at.column) keep_shortest(move, terminal.rightward_moves[column - at.column]);
    if (column == 0) keep_shortest(move, terminal.carriage_return);
  }
  out.bytes += move;
  at.row = row;
  at.column = column;
}

void reach_cell(Writer& out, const std::array<Cell, screen_columns>& cells, int row, int column) {
  TerminalState& at = out.state;
  if (at.row == row && at.column >= 0 && at.column < column) {
    Writer bridged = trial_of(out);
    for (int k = at.column; k < column; ++k) send_cell(bridged, cells[k]);
    Writer moved = trial_of(out);
    move_cursor(moved, row, column);
    if (bridged.bytes.size() < moved.bytes.size() && bridged.state.row == row) {
      out.bytes += bridged.bytes;
      at = bridged.state;
      return;
    }
  }
  move_cursor(out, row, column);
}

bool can_repeat(const TerminalDescription& terminal, const Cell& cell) {
  std::string bytes;
  return !terminal.repeat_suffixes[2].empty() && direct_bytes(cell.character, bytes) &&
         !(terminal.repeats_only_ascii && cell.character >= 0x80);
}

void send_run(Writer& out, const Cell& cell, int count, bool reaching_row_end, bool last_of_row) {
  Writer best = trial_of(out);
  send_one_by_one(best, cell, count);
  Writer repeated = trial_of(out);
  if (send_repeated(repeated, cell, count) && repeated.bytes.size() < best.bytes.size()) {
    best = repeated;
  }
  Writer erased = trial_of(out);
  if (last_of_row && send_erased(erased, cell, count, reaching_row_end) &&
      erased.bytes.size() < best.bytes.size()) {
    best = erased;
  }
  out.bytes += best.bytes;
  out.state = best.state;
}

void prepare_writer(TerminalDescription& terminal) {
  terminal.palette_size = prepare_palette();
  terminal.colour_naming = colour_naming_from_environment();
  prepare_look_sequences(terminal.looks, terminal.colour_naming);
  prepare_pair_looks(terminal);
  prepare_cursor_moves(terminal);
  prepare_runs(terminal);
  terminal.clear_capability = terminal_capability("clear");
  terminal.moves_keep_look = tigetflag("msgr") > 0;
  terminal.last_cell_scrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
}

bool looks_follow_ground(const TerminalDescription& terminal) {
  return terminal.colour_naming == ColourNaming::none;
}

bool follow_ground_black(TerminalDescription& terminal, bool ground_black) {
  if (!looks_follow_ground(terminal) || ground_black == terminal.ground_is_black) {
    return false;
  }
  terminal.ground_is_black = ground_black;
  return true;
}

bool can_clear(const TerminalDescription& terminal) {
  return erases_in_look(terminal, TerminalLook{}) && terminal.clear_capability != nullptr;
}

bool can_erase(const TerminalDescription& terminal, const Cell& cell) {
  return cell.character == U' ' && !terminal.erase_characters[1].empty() &&
         erases_in_look(terminal, look_of_cell(terminal, cell));
}

void send_clear(Writer& out, bool blank_beyond) {
  out.bytes += captured_capability(out.terminal->clear_capability);
  if (blank_beyond) blank_beyond_screen(out);
  out.bytes += captured_capability(tiparm(out.terminal->cursor_address, 0, 0));
  out.state.row = out.state.column = 0;
}
