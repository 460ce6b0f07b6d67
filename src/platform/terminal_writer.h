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

// Bytes for the terminal and the state they leave it in; a copy with empty bytes
// tries out a way of sending without sending it.
struct Writer {
  std::string bytes;
  TerminalState state;
};

// Reads the terminal's description and the colour settings; once curses has started.
void prepare_writer();
TerminalLook look_of_cell(const Cell& cell);
// Without colours the looks follow whether the screen around is black: tells them,
// true when that changed the looks.
bool looks_follow_ground();
bool follow_ground_black(bool ground_black);
// Erased cells take the current colours but not its attributes (blink, reverse).
bool erases_in_look(const TerminalLook& look);
bool can_clear();
// Auto margins without the newline glitch: the bottom-right cell would scroll the screen.
bool bottom_right_cell_scrolls();

void use_look(Writer& out, const TerminalLook& look);
void send_cell(Writer& out, const Cell& cell);
void move_cursor(Writer& out, int row, int column);
// Brings the cursor to a cell of the row: by a move, or where that is shorter by
// sending again the unchanged cells between.
void reach_cell(Writer& out, const std::array<Cell, screen_columns>& cells, int row, int column);
bool can_repeat(const Cell& cell);
// A blank the terminal can erase (the cursor stays where it was).
bool can_erase(const Cell& cell);
// Sends count cells of one character and look in the shortest way; erasing only where
// nothing more of the row is to be sent (last_of_row); reaching_row_end: the cells run
// to the last column of the terminal's row.
void send_run(Writer& out, const Cell& cell, int count, bool reaching_row_end, bool last_of_row);
// Clears the terminal in the current look, makes the window beyond the screen grey on
// black where asked, and puts the cursor at the top left.
void send_clear(Writer& out, bool blank_beyond);
