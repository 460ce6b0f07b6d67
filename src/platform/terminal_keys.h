// Turns the keys the terminal reports into PC key codes, and teaches the terminal's
// key reader the raw sequences that some terminal descriptions leave out.
#pragma once

#include <cstdint>

// result is what get_wch returned (OK for a character, KEY_CODE_YES for a key code),
// value the character or key code it delivered. A key without a PC code gives 0.
uint16_t pc_key_code(int result, unsigned int value);

// Esc followed at once by another key is that key with Alt, as the PC sends it: the
// decoder holds an Esc until the next reading shows whether a key came straight after.
// Esc [ followed at once by more is a control sequence the key reader did not know: a
// key of no PC meaning, or a terminal's late answer to a question. It is dropped whole,
// even when it comes in pieces, so that its letters never reach a screen as typed keys.
struct KeyDecoder {
  bool escape_held = false;
  bool in_control_sequence = false;
  bool sequence_has_more_than_its_bracket = false;
};
// Takes what one reading of the terminal gave (ERR when no key followed at once) and
// gives the PC code of the key it completes, or 0.
uint16_t decode_terminal_key(KeyDecoder& decoder, int result, unsigned int value);
// The PC code of a key pressed with Alt: 0, then the key's Alt scan code; 0 for a key
// that has none.
uint16_t with_alt(uint16_t pc_key);

// Binds Home, End, the editing keys, the arrows and F1-F4 to the sequences common
// terminals send for them, where the terminal's description binds nothing to those.
void define_missing_key_sequences();
