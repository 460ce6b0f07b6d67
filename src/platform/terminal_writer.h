// The bytes that bring the terminal to a cell, give it a cell's look and write cells, in
// the fewest the terminal's description allows: the shortest cursor control, only the
// colours that change, a run of one character by the repeat control, blanks erased.
#pragma once

#include <array>
#include <string>

#include "platform/terminal_colours.h"
#include "screen/text_screen.h"

// The terminal's cursor and look as this layer last left them; -1 or false: unknown.
struct TerminalState {
  int row = -1;
  int column = -1;
  TerminalLook look;
  bool look_known = false;
};

// What the writer knows of the terminal, read from its description and the colour
// settings once: the bytes of each way of moving the cursor, repeating and erasing
// ("" where it has none), and the look of every colour pair.
struct TerminalDescription {
  ColourNaming colour_naming = ColourNaming::palette;
  PaletteSize palette_size = PaletteSize::none;
  // Without colours, whether the screen around is black decides what black singles out.
  bool ground_is_black = false;
  LookSequences looks;
  // The look of every colour and background where the character does not count (in colours).
  std::array<std::array<TerminalLook, 8>, 32> pair_looks;

  const char* cursor_address = nullptr;
  const char* clear_capability = nullptr;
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
};

// Bytes for a terminal and the state they leave it in; a trial (a copy with empty
// bytes) tries out a way of sending without sending it.
struct Writer {
  const TerminalDescription* terminal = nullptr;
  std::string bytes;
  TerminalState state;
};

Writer trial_of(const Writer& out);

// Reads the terminal's description and the colour settings; once curses has started.
void prepare_writer(TerminalDescription& terminal);
TerminalLook look_of_cell(const TerminalDescription& terminal, const Cell& cell);
// Without colours the looks follow whether the screen around is black: tells them,
// true when that changed the looks.
bool looks_follow_ground(const TerminalDescription& terminal);
bool follow_ground_black(TerminalDescription& terminal, bool ground_black);
// Erased cells take the current colours but not its attributes (blink, reverse).
bool erases_in_look(const TerminalDescription& terminal, const TerminalLook& look);
bool can_clear(const TerminalDescription& terminal);

void use_look(Writer& out, const TerminalLook& look);
void send_cell(Writer& out, const Cell& cell);
void move_cursor(Writer& out, int row, int column);
// Brings the cursor to a cell of the row: by a move, or where that is shorter by
// sending again the unchanged cells between.
void reach_cell(Writer& out, const std::array<Cell, screen_columns>& cells, int row, int column);
bool can_repeat(const TerminalDescription& terminal, const Cell& cell);
// A blank the terminal can erase (the cursor stays where it was).
bool can_erase(const TerminalDescription& terminal, const Cell& cell);
// Sends count cells of one character and look in the shortest way; erasing only where
// nothing more of the row is to be sent (last_of_row); reaching_row_end: the cells run
// to the last column of the terminal's row.
void send_run(Writer& out, const Cell& cell, int count, bool reaching_row_end, bool last_of_row);
// Clears the terminal in the current look, makes the window beyond the screen grey on
// black where asked, and puts the cursor at the top left.
void send_clear(Writer& out, bool blank_beyond);
