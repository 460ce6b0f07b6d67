// Sending the text screen's cells to the terminal: each PC colour and background as a
// look on the terminal, each character as the terminal can show it, and only the cells that
// differ from what the terminal shows already.
#pragma once

#include <string>
#include <string_view>

#include "platform/terminal_display.h"

struct Cell;

// Prepares colour pairs and the look of every colour and background; once curses
// has started.
void prepare_cell_looks(TerminalDisplay& display);
// Sends the cells that differ from what the terminal shows and keeps them as shown;
// after forget_shown_cells, clears the terminal and sends every cell.
void present_changed_cells(TerminalDisplay& display);
// The terminal's contents are no longer known (a resize, the shell).
void forget_shown_cells(ShownCells& shown);
// The terminal's colours and attributes are no longer known (other output set them).
void forget_terminal_look(ShownCells& shown);
// Clears the terminal to grey on black and sends plain text at row 0, column 0.
void present_plain_text(TerminalDisplay& display, std::string_view ascii_text);
// The bytes that give the terminal the look of a cell whatever its look was, for text
// written apart from the cells (over an image).
std::string look_sequence(const TerminalDescription& terminal, const Cell& cell);
// Moves the terminal's cursor to a 0-based position unless it is there already.
void move_terminal_cursor(TerminalDisplay& display, int row, int column);
