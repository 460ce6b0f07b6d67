// The terminal console's presentation of the text screen with curses: colours, cells,
// the cursor and its shape, and the terminal's size.
#pragma once

// Prepares colour pairs, the look of every colour and background, and the cursor
// shapes; once curses has started.
void prepare_terminal_screen();
// Copies the text screen to the terminal, or asks for a larger window.
void present_screen();
bool terminal_too_small();
// Gives the cursor its default shape back (before the shell runs and at exit).
void reset_cursor_shape();
// The sequence that gives the cursor its default shape, or "" where shapes are not set.
const char* cursor_shape_reset_sequence();
