// Turns the keys the terminal reports into PC key codes, and teaches the terminal's
// key reader the raw sequences that some terminal descriptions leave out.
#pragma once

#include <cstdint>

// result is what get_wch returned (OK for a character, KEY_CODE_YES for a key code),
// value the character or key code it delivered. A key without a PC code gives 0.
uint16_t pc_key_code(int result, unsigned int value);

// Binds Home, End, the editing keys, the arrows and F1-F4 to the sequences common
// terminals send for them, where the terminal's description binds nothing to those.
void define_missing_key_sequences();
