// Decoding of the terminal's bytes into PC key codes as they arrive: keys, Alt with
// them, pasted text, and the terminal's answers, taken whole however slowly they come.
#include "platform/terminal_keys.h"

#include <curses.h>

#include <cstring>

#include "screen/keys.h"

namespace {
constexpr uint8_t escape_byte = 27, bell_byte = 7;

bool introduces_string(uint8_t byte) {
  return byte == 'P' || byte == ']' || byte == '_' || byte == 'X' || byte == '^';
}
bool introduces_sequence(uint8_t byte) {
  return byte == '[' || byte == 'O' || introduces_string(byte);
}
// What only a terminal sends straight after an Esc: a letter there is the user's.
bool introduces_without_a_letter(uint8_t byte) {
  return byte == '[' || byte == ']' || byte == '_' || byte == '^';
}
bool in_string(const KeyDecoder& decoder) {
  return decoder.begun == Begun::sequence && introduces_string(decoder.held[1]);
}

std::size_t kept_length(const KeyDecoder& decoder) {
  return decoder.length < sizeof decoder.held ? decoder.length : sizeof decoder.held;
}

void hold(KeyDecoder& decoder, uint8_t byte) {
  if (decoder.length < sizeof decoder.held) decoder.held[decoder.length] = static_cast<char>(byte);
  ++decoder.length;
}

void forget_begun(KeyDecoder& decoder) {
  decoder.begun = Begun::nothing;
  decoder.length = 0;
  decoder.alt = false;
  decoder.escape_in_string = false;
  decoder.escape_given = false;
}

void begin_escape(KeyDecoder& decoder) {
  forget_begun(decoder);
  decoder.begun = Begun::escape;
  hold(decoder, escape_byte);
}

// The key whose bytes are held, and whether the bytes held begin a longer key.
struct KeyMatch {
  const KeyString* exact = nullptr;
  bool longer = false;
};

KeyMatch match_held(const KeyDecoder& decoder) {
  KeyMatch match;
  if (decoder.length > kept_length(decoder)) return match;
  const KeyStrings& keys = decoder.keys;
  for (std::size_t i = 0; i < keys.count; ++i) {
    const KeyString& key = keys.strings[i];
    if (key.length < decoder.length || std::memcmp(key.bytes, decoder.held, decoder.length) != 0) {
      continue;
    }
    if (key.length == decoder.length && match.exact == nullptr) match.exact = &key;
    if (key.length > decoder.length) match.longer = true;
  }
  return match;
}

bool printable(uint16_t pc_key) {
  auto character = static_cast<uint8_t>(pc_key & 0xFF);
  return character >= ' ' && character <= '~';
}

void queue_key(KeyReader& reader, QueuedKey key) {
  if (key_queue_full(reader)) return;
  reader.queue[(reader.first + reader.count) % key_queue_capacity] = key;
  ++reader.count;
}

void drop_queued_pastes(KeyReader& reader) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < reader.count; ++i) {
    const QueuedKey& key = reader.queue[(reader.first + i) % key_queue_capacity];
    if (!key.pasted) reader.queue[(reader.first + kept++) % key_queue_capacity] = key;
  }
  reader.count = kept;
}

void give_key(KeyReader& reader, uint16_t pc_key) {
  if (pc_key == 0 || reader.dropping_keys) return;
  // A field holds one line: the paste is its first.
  if (reader.in_paste && pc_key == keys::enter) reader.paste_for_field = false;
  if (reader.in_paste && !(reader.paste_for_field && printable(pc_key))) return;
  queue_key(reader, QueuedKey{pc_key, reader.in_paste});
}

void give_key_string(KeyReader& reader, const KeyString& key) {
  bool alt = reader.decoder.alt;
  int curses_key = key.curses_key;
  forget_begun(reader.decoder);
  if (curses_key == paste_start_key || curses_key == paste_end_key) {
    reader.in_paste = curses_key == paste_start_key;
    reader.paste_for_field = reader.in_paste && reader.field_takes_pastes;
    return;
  }
  uint16_t pc_key = pc_key_code(KEY_CODE_YES, static_cast<unsigned>(curses_key));
  give_key(reader, alt ? with_alt(pc_key) : pc_key);
}

void end_control_sequence(KeyReader& reader) {
  KeyDecoder& decoder = reader.decoder;
  if (decoder.held[1] == '[' && decoder.take_answers && decoder.length == kept_length(decoder)) {
    take_terminal_answer({decoder.held + 2, decoder.length - 2}, decoder.answers);
  }
  forget_begun(decoder);
}

void end_string(KeyReader& reader) {
  KeyDecoder& decoder = reader.decoder;
  if (decoder.held[1] == '_' && decoder.take_answers && decoder.length == kept_length(decoder)) {
    take_terminal_string({decoder.held + 2, decoder.length - 2}, decoder.answers);
  }
  forget_begun(decoder);
}

// Ends what has begun for want of more, at a pause or at a byte that cannot go on with
// it: an Esc is the Esc key, an introducer alone Alt with it (or itself, when its Esc
// was the Esc key already), the bytes of a key that key; anything else is dropped.
void break_off(KeyReader& reader) {
  KeyDecoder& decoder = reader.decoder;
  if (decoder.begun == Begun::escape) {
    bool alt = decoder.alt;
    forget_begun(decoder);
    give_key(reader, alt ? with_alt(keys::esc) : keys::esc);
    decoder.after_escape_key = !alt && !reader.in_paste;
    decoder.escape_key_at = decoder.last_byte_at;
    return;
  }
  if (decoder.begun != Begun::sequence) return;
  KeyMatch match = match_held(decoder);
  if (match.exact != nullptr && !decoder.escape_in_string) {
    give_key_string(reader, *match.exact);
    return;
  }
  if (decoder.length == 2) {
    uint16_t introducer = pc_key_code(OK, static_cast<unsigned char>(decoder.held[1]));
    bool escape_given = decoder.escape_given;
    forget_begun(decoder);
    give_key(reader, escape_given ? introducer : with_alt(introducer));
    return;
  }
  forget_begun(decoder);
}

void decode_byte(KeyReader& reader, uint8_t byte, bool after_escape_key);

void go_on_after_escape(KeyReader& reader, uint8_t byte) {
  KeyDecoder& decoder = reader.decoder;
  if (byte == escape_byte && !decoder.alt) {
    decoder.alt = true;  // the Esc held is the one that stays
    return;
  }
  if (introduces_sequence(byte)) {
    hold(decoder, byte);
    decoder.begun = Begun::sequence;
    return;
  }
  bool alt = decoder.alt;
  forget_begun(decoder);
  if (alt) {
    // Esc, Esc and a key that begins no sequence: Alt+Esc, then that key.
    give_key(reader, with_alt(keys::esc));
    decode_byte(reader, byte, false);
    return;
  }
  give_key(reader, with_alt(pc_key_code(OK, byte)));
}

void go_on_with_string(KeyReader& reader, uint8_t byte) {
  KeyDecoder& decoder = reader.decoder;
  if (decoder.escape_in_string) {
    if (byte == '\\') {
      end_string(reader);
      return;
    }
    // An Esc that began something else: the string is dropped.
    begin_escape(decoder);
    go_on_after_escape(reader, byte);
    return;
  }
  if (byte == escape_byte) {
    decoder.escape_in_string = true;
    return;
  }
  if (byte == bell_byte) {
    end_string(reader);
    return;
  }
  // No answer holds a control key, so one ends the string and is a key itself.
  if (byte < ' ') {
    break_off(reader);
    decode_byte(reader, byte, false);
    return;
  }
  // A string of any length is waited for to its end: what does not fit is counted, not
  // kept, and makes it no answer.
  hold(decoder, byte);
}

bool within_control_sequence(uint8_t byte) {
  return byte >= 0x20 && byte <= 0x3F;
}
bool ends_control_sequence(uint8_t byte) {
  return byte >= 0x40 && byte <= 0x7E;
}

// Esc [ and Esc O: parameters, then a final byte, unless the bytes so far begin a key
// that goes on past such a byte (the Linux console's Esc [ [ A).
void go_on_with_control_sequence(KeyReader& reader, uint8_t byte) {
  KeyDecoder& decoder = reader.decoder;
  if (!within_control_sequence(byte) && !ends_control_sequence(byte)) {
    break_off(reader);
    decode_byte(reader, byte, false);
    return;
  }
  hold(decoder, byte);
  KeyMatch match = match_held(decoder);
  if (match.exact != nullptr && !match.longer) {
    give_key_string(reader, *match.exact);
    return;
  }
  if (match.longer || match.exact != nullptr || within_control_sequence(byte)) return;
  end_control_sequence(reader);
}

void decode_byte(KeyReader& reader, uint8_t byte, bool after_escape_key) {
  KeyDecoder& decoder = reader.decoder;
  switch (decoder.begun) {
    case Begun::escape:
      go_on_after_escape(reader, byte);
      return;
    case Begun::sequence:
      if (in_string(decoder)) {
        go_on_with_string(reader, byte);
      } else {
        go_on_with_control_sequence(reader, byte);
      }
      return;
    case Begun::nothing:
      break;
  }
  // An Esc key told by its pause, followed at once by what begins a sequence: a sequence
  // cut after its Esc by a slow link (a paste mark, an answer), the Esc already given.
  if (after_escape_key && introduces_without_a_letter(byte)) {
    begin_escape(decoder);
    decoder.escape_given = true;
    hold(decoder, byte);
    decoder.begun = Begun::sequence;
    return;
  }
  if (byte == escape_byte) {
    begin_escape(decoder);
    return;
  }
  give_key(reader, pc_key_code(OK, byte));
}

bool answers_due(const KeyDecoder& decoder) {
  return !decoder.answers.answered && decoder.last_byte_at < decoder.answers_due_until;
}

long long quiet_wanted(const KeyReader& reader) {
  if (reader.in_paste) return paste_quiet;
  switch (reader.decoder.begun) {
    case Begun::escape:
      return answers_due(reader.decoder) ? sequence_quiet : escape_delay;
    case Begun::sequence:
      return sequence_quiet;
    case Begun::nothing:
      break;
  }
  return -1;
}
}  // namespace

void take_byte(KeyReader& reader, uint8_t byte, long long at) {
  KeyDecoder& decoder = reader.decoder;
  if (at < decoder.last_byte_at) at = decoder.last_byte_at;
  take_quiet(reader, at);
  bool after_escape_key = decoder.after_escape_key && at - decoder.escape_key_at < sequence_quiet;
  decoder.after_escape_key = false;
  decoder.last_byte_at = at;
  // Text that merely looks like an answer may be pasted.
  decoder.take_answers = !reader.in_paste;
  decode_byte(reader, byte, after_escape_key);
}

void take_bytes(KeyReader& reader, const uint8_t* bytes, std::size_t count, long long arrived_after,
                long long read_at) {
  for (std::size_t i = 0; i < count; ++i) take_byte(reader, bytes[i], arrived_after);
  if (read_at > reader.decoder.last_byte_at) reader.decoder.last_byte_at = read_at;
}

long long quiet_deadline(const KeyReader& reader) {
  long long wanted = quiet_wanted(reader);
  return wanted < 0 ? -1 : reader.decoder.last_byte_at + wanted;
}

void take_quiet(KeyReader& reader, long long now) {
  long long deadline = quiet_deadline(reader);
  if (deadline < 0 || now < deadline) return;
  break_off(reader);
  reader.in_paste = false;
}

bool key_queue_full(const KeyReader& reader) {
  return reader.count == key_queue_capacity;
}

const QueuedKey& first_key(const KeyReader& reader) {
  return reader.queue[reader.first];
}

QueuedKey take_first_key(KeyReader& reader) {
  QueuedKey key = reader.queue[reader.first];
  reader.first = (reader.first + 1) % key_queue_capacity;
  --reader.count;
  return key;
}

void expect_terminal_answers(KeyReader& reader, long long until) {
  reader.decoder.answers_due_until = until;
}

void take_pastes(KeyReader& reader, bool taking) {
  reader.field_takes_pastes = taking;
  if (taking) return;
  reader.paste_for_field = false;
  drop_queued_pastes(reader);
}
