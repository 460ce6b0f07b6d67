// Decoding of terminal keys into PC key codes: Enter, Esc, Backspace, Tab, the
// cursor and editing keys, F1-F10, the printable characters and Alt with any of them.
#include "platform/terminal_keys.h"

#include <curses.h>

#include <cstring>

#include "screen/keys.h"

static_assert(paste_start_key > KEY_MAX, "the paste marks need key codes curses does not use");

namespace {
struct NamedKey {
  int curses_key;
  uint16_t pc_key;
};

// Keypad variants (KEY_A1 ...) are the keys of the numeric keypad; KEY_FIND and
// KEY_SELECT are what the xterm description calls the keys that send "\033[1~" and
// "\033[4~", which are Home and End on most keyboards.
constexpr NamedKey named_keys[] = {
    {KEY_ENTER, keys::enter},    {KEY_BACKSPACE, keys::backspace},
    {KEY_BTAB, keys::shift_tab}, {KEY_UP, keys::up},
    {KEY_DOWN, keys::down},      {KEY_LEFT, keys::left},
    {KEY_RIGHT, keys::right},    {KEY_HOME, keys::home},
    {KEY_A1, keys::home},        {KEY_FIND, keys::home},
    {KEY_END, keys::end},        {KEY_C1, keys::end},
    {KEY_SELECT, keys::end},     {KEY_PPAGE, keys::page_up},
    {KEY_A3, keys::page_up},     {KEY_NPAGE, keys::page_down},
    {KEY_C3, keys::page_down},   {KEY_IC, keys::insert},
    {KEY_DC, keys::del},
};

struct KeySequence {
  const char* sequence;
  int curses_key;
};

// VT220/xterm style (CSI n ~), xterm normal and application cursor modes, rxvt's
// Home and End, and the CSI n ~ function keys of older xterms and PuTTY.
constexpr KeySequence common_sequences[] = {
    {"\033[1~", KEY_HOME},  {"\033[7~", KEY_HOME},  {"\033[H", KEY_HOME},   {"\033OH", KEY_HOME},
    {"\033[4~", KEY_END},   {"\033[8~", KEY_END},   {"\033[F", KEY_END},    {"\033OF", KEY_END},
    {"\033[2~", KEY_IC},    {"\033[3~", KEY_DC},    {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE},
    {"\033[A", KEY_UP},     {"\033[B", KEY_DOWN},   {"\033[C", KEY_RIGHT},  {"\033[D", KEY_LEFT},
    {"\033OA", KEY_UP},     {"\033OB", KEY_DOWN},   {"\033OC", KEY_RIGHT},  {"\033OD", KEY_LEFT},
    {"\033[Z", KEY_BTAB},   {"\033OP", KEY_F(1)},   {"\033OQ", KEY_F(2)},   {"\033OR", KEY_F(3)},
    {"\033OS", KEY_F(4)},   {"\033[11~", KEY_F(1)}, {"\033[12~", KEY_F(2)}, {"\033[13~", KEY_F(3)},
    {"\033[14~", KEY_F(4)},
};

uint16_t pc_code_of_character(unsigned int character) {
  switch (character) {
    case '\r':
    case '\n':
      return keys::enter;
    case 27:
      return keys::esc;
    case 127:
    case '\b':
      return keys::backspace;
    case '\t':
      return keys::tab;
    case 'K' - '@':
      return keys::ctrl_k;
    case 'U' - '@':
      return keys::ctrl_u;
    default:
      break;
  }
  if (character < ' ' || character > '~') return 0;
  return keys::of_char(static_cast<char>(character));
}

// On the PC, Alt with a key of the digit row has a scan code of its own, Alt with a
// function key or a key of the cursor block (enhanced keyboard) one a fixed distance
// away; Alt with any other key gives that key's own scan code.
struct AltScanCodes {
  uint8_t first;
  uint8_t last;
  uint8_t distance;
};
constexpr AltScanCodes alt_scan_codes[] = {
    {0x02, 0x0D, 0x76},  // 1 ... 0, -, =
    {0x3B, 0x44, 0x2D},  // F1 ... F10
    {0x47, 0x53, 0x50},  // Home, Up, PgUp, Left, Right, End, Down, PgDn, Insert, Delete
};
constexpr uint8_t tab_scan_code = 0x0F;
constexpr uint8_t alt_tab_scan_code = 0xA5;

uint16_t pc_code_of_key(unsigned int curses_key) {
  int key = static_cast<int>(curses_key);
  if (key >= KEY_F(1) && key <= KEY_F(10)) return keys::function_key(key - KEY_F(0));
  for (const NamedKey& named : named_keys) {
    if (named.curses_key == key) return named.pc_key;
  }
  return 0;
}
}  // namespace

uint16_t pc_key_code(int result, unsigned int value) {
  if (result == OK) return pc_code_of_character(value);
  if (result == KEY_CODE_YES) return pc_code_of_key(value);
  return 0;
}

uint16_t with_alt(uint16_t pc_key) {
  auto scan_code = static_cast<uint8_t>(pc_key >> 8);
  bool extended = (pc_key & 0xFF) == 0;
  if (scan_code == tab_scan_code) return extended ? 0 : alt_tab_scan_code << 8;
  for (const AltScanCodes& codes : alt_scan_codes) {
    if (scan_code >= codes.first && scan_code <= codes.last) {
      return static_cast<uint16_t>((scan_code + codes.distance) << 8);
    }
  }
  return extended ? 0 : static_cast<uint16_t>(scan_code << 8);
}

namespace {

bool ends_control_sequence(unsigned int value) {
  return value >= 0x40 && value <= 0x7E;
}
bool continues_control_sequence(unsigned int value) {
  return value >= 0x20 && value <= 0x3F;
}

void keep_sequence_byte(KeyDecoder& decoder, unsigned int value) {
  if (decoder.sequence_length == sizeof decoder.sequence) {
    decoder.sequence_too_long = true;
    return;
  }
  decoder.sequence[decoder.sequence_length++] = static_cast<char>(value);
}

void end_control_sequence(KeyDecoder& decoder, unsigned int final_byte) {
  decoder.in_control_sequence = false;
  keep_sequence_byte(decoder, final_byte);
  if (decoder.take_answers && !decoder.sequence_too_long) {
    take_terminal_answer({decoder.sequence, decoder.sequence_length}, decoder.answers);
  }
}

// Esc [ alone, with nothing straight after, is Alt with [.
uint16_t go_on_with_control_sequence(KeyDecoder& decoder, int result, unsigned int value) {
  if (result == ERR) {
    if (decoder.sequence_has_more_than_its_bracket) return 0;
    decoder.in_control_sequence = false;
    return with_alt(pc_key_code(OK, '['));
  }
  decoder.sequence_has_more_than_its_bracket = true;
  if (result == OK && continues_control_sequence(value)) {
    keep_sequence_byte(decoder, value);
    return 0;
  }
  if (result == OK && ends_control_sequence(value)) {
    end_control_sequence(decoder, value);
    return 0;
  }
  decoder.in_control_sequence = false;
  return decode_terminal_key(decoder, result, value);
}

constexpr char string_introducers[] = "P]_";
constexpr unsigned int bell_character = 7, escape_character = 27;

bool introduces_string(int result, unsigned int value) {
  return result == OK && value < 128 && value != 0 &&
         std::strchr(string_introducers, static_cast<int>(value)) != nullptr;
}

void start_sequence(KeyDecoder& decoder) {
  decoder.sequence_has_more_than_its_bracket = false;
  decoder.sequence_length = 0;
  decoder.sequence_too_long = false;
}

void start_string(KeyDecoder& decoder, unsigned int introducer) {
  decoder.string_introducer = static_cast<char>(introducer);
  decoder.escape_in_string = false;
  start_sequence(decoder);
}

void end_string(KeyDecoder& decoder) {
  if (decoder.string_introducer == '_' && decoder.take_answers && !decoder.sequence_too_long) {
    take_terminal_string({decoder.sequence, decoder.sequence_length}, decoder.answers);
  }
  decoder.string_introducer = 0;
}

// The introducer alone, with nothing straight after, is Alt with it.
uint16_t go_on_with_string(KeyDecoder& decoder, int result, unsigned int value) {
  if (result == ERR) {
    if (decoder.sequence_has_more_than_its_bracket) return 0;
    auto introducer = static_cast<unsigned char>(decoder.string_introducer);
    decoder.string_introducer = 0;
    return with_alt(pc_key_code(OK, introducer));
  }
  decoder.sequence_has_more_than_its_bracket = true;
  if (decoder.escape_in_string) {
    end_string(decoder);
    if (result == OK && value == '\\') return 0;
    decoder.escape_held = true;  // an Esc that began something else
    return decode_terminal_key(decoder, result, value);
  }
  if (result == OK && value == escape_character) {
    decoder.escape_in_string = true;
    return 0;
  }
  if (result == OK && value == bell_character) {
    end_string(decoder);
    return 0;
  }
  if (result == OK && value >= ' ') {
    keep_sequence_byte(decoder, value);
    return 0;
  }
  decoder.string_introducer = 0;
  return decode_terminal_key(decoder, result, value);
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

}  // namespace

uint16_t decode_terminal_key(KeyDecoder& decoder, int result, unsigned int value) {
  if (decoder.in_control_sequence) return go_on_with_control_sequence(decoder, result, value);
  if (decoder.string_introducer != 0) return go_on_with_string(decoder, result, value);
  uint16_t pc_key = pc_key_code(result, value);
  if (decoder.escape_held) {
    decoder.escape_held = false;
    if (result == OK && value == '[') {
      decoder.in_control_sequence = true;
      start_sequence(decoder);
      return 0;
    }
    if (introduces_string(result, value)) {
      start_string(decoder, value);
      return 0;
    }
    return result == ERR ? keys::esc : with_alt(pc_key);
  }
  if (pc_key == keys::esc) {
    decoder.escape_held = true;
    return 0;
  }
  return pc_key;
}

void take_reading(KeyReader& reader, int result, unsigned int value, bool drop_keys) {
  if (result == KEY_CODE_YES && (value == paste_start_key || value == paste_end_key)) {
    reader.in_paste = value == paste_start_key;
    reader.paste_for_field = reader.in_paste && reader.field_takes_pastes;
    return;
  }
  // Text that merely looks like an answer may be pasted.
  reader.decoder.take_answers = !reader.in_paste;
  uint16_t pc_key = decode_terminal_key(reader.decoder, result, value);
  if (pc_key == 0 || drop_keys) return;
  // A field holds one line: the paste is its first.
  if (reader.in_paste && pc_key == keys::enter) reader.paste_for_field = false;
  if (reader.in_paste && !(reader.paste_for_field && printable(pc_key))) return;
  queue_key(reader, QueuedKey{pc_key, reader.in_paste});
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

void take_pastes(KeyReader& reader, bool taking) {
  reader.field_takes_pastes = taking;
  if (taking) return;
  reader.paste_for_field = false;
  drop_queued_pastes(reader);
}

void define_missing_key_sequences() {
  for (const KeySequence& key : common_sequences) {
    if (key_defined(key.sequence) == 0) define_key(key.sequence, key.curses_key);
  }
}
