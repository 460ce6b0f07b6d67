// Turns the bytes the terminal sends, with the times they arrive, into PC key codes:
// keys, pasted text, and the terminal's answers, which never become keys.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/terminal_key_codes.h"
#include "platform/terminal_query.h"

// How long the reader waits, in milliseconds. Esc alone is told from the start of a
// sequence by the pause after it: too short to notice, long enough for a terminal nearby
// to send a whole key. A sequence once begun is waited for as long as its bytes keep
// coming less than sequence_quiet apart, as over a slow link; a paste likewise, until
// paste_quiet passes without a byte.
constexpr long long escape_delay = 25;
constexpr long long sequence_quiet = 500;
constexpr long long paste_quiet = 1000;

enum class Begun : uint8_t { nothing, escape, sequence };

// What has arrived of a key or sequence not yet ended: held[0] is its Esc, held[1] the
// introducer ([, O or a string's), then what follows as far as it is kept (an answer
// is shorter); length counts every byte.
struct KeyDecoder {
  KeyStrings keys = common_key_strings();
  Begun begun = Begun::nothing;
  char held[66] = {};
  std::size_t length = 0;
  bool alt = false;               // an Esc came straight before the Esc held
  bool escape_in_string = false;  // the string's last byte was Esc, perhaps of its end
  bool escape_given = false;      // the Esc the sequence began with was already the Esc key
  // The last byte was an Esc key told by the pause after it, at this time.
  bool after_escape_key = false;
  long long escape_key_at = 0;
  long long last_byte_at = 0;
  bool take_answers = true;
  TerminalAnswers answers;
  // Until the device attributes answer the program's questions, or this time passes,
  // an Esc is the Esc key only after a pause as long as a sequence's (-1: none due).
  long long answers_due_until = -1;
};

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
  bool dropping_keys = false;  // keys typed while the window is too small
  QueuedKey queue[key_queue_capacity];
  std::size_t first = 0, count = 0;
};
// Takes one byte that arrived at the time given (milliseconds of a clock that never goes
// back); the key it completes joins the queue unless keys are being dropped or the queue
// is full.
void take_byte(KeyReader& reader, uint8_t byte, long long at);
// Takes bytes read together, which arrived some time after arrived_after and by read_at
// (when, no one can tell): the pauses around them count as short as they may have been.
void take_bytes(KeyReader& reader, const uint8_t* bytes, std::size_t count, long long arrived_after,
                long long read_at);
// Nothing more has arrived by now: ends what was waiting for a pause this long (an Esc,
// a sequence broken off, a paste whose end never came).
void take_quiet(KeyReader& reader, long long now);
// When take_quiet would end something if nothing arrives meanwhile; -1 when never.
long long quiet_deadline(const KeyReader& reader);
bool key_queue_full(const KeyReader& reader);
// The oldest key of the queue, which must not be empty.
const QueuedKey& first_key(const KeyReader& reader);
QueuedKey take_first_key(KeyReader& reader);
// The program has asked the terminal questions, to be answered before until: an
// answer's Esc that a slow link cuts from the rest meanwhile is not the Esc key.
void expect_terminal_answers(KeyReader& reader, long long until);
// Fields take pasted text from now on, or no longer: a paste then being read is
// dropped from here on, its keys in the queue with it.
void take_pastes(KeyReader& reader, bool taking);
