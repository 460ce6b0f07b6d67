// Turns the keys the terminal reports into PC key codes, and teaches the terminal's
// key reader the raw sequences that some terminal descriptions leave out.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/terminal_query.h"

// result is what get_wch returned (OK for a character, KEY_CODE_YES for a key code),
// value the character or key code it delivered. A key without a PC code gives 0.
uint16_t pc_key_code(int result, unsigned int value);

// Esc followed at once by another key is that key with Alt, as the PC sends it: the
// decoder holds an Esc until the next reading shows whether a key came straight after.
// Esc [ followed at once by more is a control sequence the key reader did not know: a
// key of no PC meaning, or a terminal's answer to a question. It is dropped whole,
// even when it comes in pieces, so that its letters never reach a screen as typed keys;
// an answer among them goes into answers (unless take_answers is off). So are the
// strings terminals answer in (Esc P, Esc ], Esc _ followed at once by
// more, up to Esc \ or BEL; a control key ends one too, as no answer holds one).
struct KeyDecoder {
  bool escape_held = false;
  bool in_control_sequence = false;
  bool sequence_has_more_than_its_bracket = false;
  char string_introducer = 0;  // while in a string
  bool escape_in_string = false;
  bool take_answers = true;
  // What follows Esc [ or a string's introducer; one longer than any answer is no answer.
  char sequence[64] = {};
  std::size_t sequence_length = 0;
  bool sequence_too_long = false;
  TerminalAnswers answers;
};
// Takes what one reading of the terminal gave (ERR when no key followed at once) and
// gives the PC code of the key it completes, or 0.
uint16_t decode_terminal_key(KeyDecoder& decoder, int result, unsigned int value);
// The PC code of a key pressed with Alt: 0, then the key's Alt scan code; 0 for a key
// that has none.
uint16_t with_alt(uint16_t pc_key);

// The terminal's marks around pasted text, as key codes of their own.
constexpr int paste_start_key = 0777 + 1;
constexpr int paste_end_key = 0777 + 2;

struct QueuedKey {
  uint16_t pc_key = 0;
  bool pasted = false;
};

// The key reader: the decoder, the terminal's answers, what is pasted, and the keys read
// ahead in a queue of its own that never grows.
// Pasted text is text for the field being edited when the paste begins, and only for
// it: its first line break ends it, its tabs and other keys are dropped, and so is all
// of it when no field takes pastes, or the rest of it once that field takes no more.
constexpr std::size_t key_queue_capacity = 256;
struct KeyReader {
  KeyDecoder decoder;
  bool in_paste = false;
  bool paste_for_field = false;
  bool field_takes_pastes = false;
  QueuedKey queue[key_queue_capacity];
  std::size_t first = 0, count = 0;
};
// Takes one reading of the terminal (result and value as get_wch gives them, ERR when
// nothing followed at once); the key it completes joins the queue unless drop_keys is
// set (keys typed while the window is too small) or the queue is full.
void take_reading(KeyReader& reader, int result, unsigned int value, bool drop_keys);
bool key_queue_full(const KeyReader& reader);
// The oldest key of the queue, which must not be empty.
const QueuedKey& first_key(const KeyReader& reader);
QueuedKey take_first_key(KeyReader& reader);
// Fields take pasted text from now on, or no longer: a paste then being read is
// dropped from here on, its keys in the queue with it.
void take_pastes(KeyReader& reader, bool taking);

// Binds Home, End, the editing keys, the arrows and F1-F4 to the sequences common
// terminals send for them, where the terminal's description binds nothing to those.
void define_missing_key_sequences();
