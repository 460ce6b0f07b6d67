// The one line editor every form types into: a fixed number of cells edited in
// place on the screen, ended by Enter, Esc, Up or Down. It takes every key typed,
// however many arrive at once; a form drops the keys typed before it once, at its
// start (flush_keyboard_but_paste).
#pragma once

#include <cstdint>

// Set to 1 when Esc, Up or Down ends an edit; only callers clear them.
extern int16_t esc_report;
extern int16_t up_report;
extern int16_t down_report;
void clear_reports();

// Edits buffer (which holds at least cells + 1 bytes) at row, column; on return it
// holds the text padded with blanks to cells characters and a NUL.
char* edit_field(char* buffer, int row, int column, int cells, bool insert_mode);
