// The terminal console's presentation of the text screen: colours, cells, the cursor
// and its shape, and the terminal's size. Curses reads the keys and knows the
// terminal; the cells go out through the program's own output, one write an update.
#pragma once

#include <cstdio>

#include "platform/terminal_display.h"

// Starts curses on a terminal of the given type (nullptr: $TERM) writing to output
// and reading input, and prepares colour pairs, the look of every colour and
// background, and the cursor shapes; false when curses cannot use the terminal.
bool start_terminal_screen(TerminalDisplay& display, const char* terminal_type, FILE* output,
                           FILE* input);
// Brings the terminal up to date with the text screen: only the cells that changed
// since the last presentation, then the cursor; or asks for a larger window.
void present_screen(TerminalDisplay& display);
// Makes the next presentation repaint the whole terminal: after a resize, or when
// something else (the shell) has used it.
void repaint_everything(TerminalDisplay& display);
// After the terminal was given back to the user's shell (the command shell, a stop):
// the alternate screen and keypad mode again, the cursor and image sent anew, and the
// next presentation repaints everything. The terminal's modes are the caller's.
void take_terminal_back(TerminalDisplay& display);
bool terminal_too_small();
// True once after each resize of the window (the program, not curses, follows its size).
bool take_window_resize();
// Gives the cursor its default shape and visibility back (before the shell runs and
// at exit).
void restore_cursor(TerminalDisplay& display);
// The sequence that gives the cursor its default shape, or "" where shapes are not set.
const char* cursor_shape_reset_sequence(const TerminalDisplay& display);
