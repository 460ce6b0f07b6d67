// The keys the terminal sends and their PC key codes: Enter, Esc, Backspace, Tab, the
// cursor and editing keys, F1-F10, the printable characters, Alt with any of them, the
// paste marks.
#include "platform/terminal_key_codes.h"

#include <curses.h>

#include <cstring>

#include "platform/terminal_output.h"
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
// Home and End, the CSI n ~ function keys of older xterms and PuTTY, and the paste marks.
constexpr KeySequence common_sequences[] = {
    {"\033[1~", KEY_HOME},
    {"\033[7~", KEY_HOME},
    {"\033[H", KEY_HOME},
    {"\033OH", KEY_HOME},
    {"\033[4~", KEY_END},
    {"\033[8~", KEY_END},
    {"\033[F", KEY_END},
    {"\033OF", KEY_END},
    {"\033[2~", KEY_IC},
    {"\033[3~", KEY_DC},
    {"\033[5~", KEY_PPAGE},
    {"\033[6~", KEY_NPAGE},
    {"\033[A", KEY_UP},
    {"\033[B", KEY_DOWN},
    {"\033[C", KEY_RIGHT},
    {"\033[D", KEY_LEFT},
    {"\033OA", KEY_UP},
    {"\033OB", KEY_DOWN},
    {"\033OC", KEY_RIGHT},
    {"\033OD", KEY_LEFT},
    {"\033[Z", KEY_BTAB},
    {"\033OP", KEY_F(1)},
    {"\033OQ", KEY_F(2)},
    {"\033OR", KEY_F(3)},
    {"\033OS", KEY_F(4)},
    {"\033[11~", KEY_F(1)},
    {"\033[12~", KEY_F(2)},
    {"\033[13~", KEY_F(3)},
    {"\033[14~", KEY_F(4)},
    {"\033[15~", KEY_F(5)},
    {"\033[17~", KEY_F(6)},
    {"\033[18~", KEY_F(7)},
    {"\033[19~", KEY_F(8)},
    {"\033[20~", KEY_F(9)},
    {"\033[21~", KEY_F(10)},
    {"\033OM", KEY_ENTER},
    {"\033[200~", paste_start_key},
    {"\033[201~", paste_end_key},
};

struct NamedKeyString {
  const char* capability;
  int curses_key;
};

// The terminal description's names for the keys the program reads (and F11, F12, which
// it reads as keys of no meaning).
constexpr NamedKeyString terminal_keys[] = {
    {"kcuu1", KEY_UP},   {"kcud1", KEY_DOWN},  {"kcub1", KEY_LEFT}, {"kcuf1", KEY_RIGHT},
    {"khome", KEY_HOME}, {"kend", KEY_END},    {"kpp", KEY_PPAGE},  {"knp", KEY_NPAGE},
    {"kich1", KEY_IC},   {"kdch1", KEY_DC},    {"kcbt", KEY_BTAB},  {"kent", KEY_ENTER},
    {"ka1", KEY_A1},     {"ka3", KEY_A3},      {"kc1", KEY_C1},     {"kc3", KEY_C3},
    {"kfnd", KEY_FIND},  {"kslt", KEY_SELECT}, {"kf1", KEY_F(1)},   {"kf2", KEY_F(2)},
    {"kf3", KEY_F(3)},   {"kf4", KEY_F(4)},    {"kf5", KEY_F(5)},   {"kf6", KEY_F(6)},
    {"kf7", KEY_F(7)},   {"kf8", KEY_F(8)},    {"kf9", KEY_F(9)},   {"kf10", KEY_F(10)},
    {"kf11", KEY_F(11)}, {"kf12", KEY_F(12)},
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

void add_key_string(KeyStrings& keys, std::string_view bytes, int curses_key) {
  if (bytes.empty() || bytes[0] != '\033' || bytes.size() > sizeof keys.strings[0].bytes ||
      keys.count == most_key_strings) {
    return;
  }
  for (std::size_t i = 0; i < keys.count; ++i) {
    const KeyString& known = keys.strings[i];
    if (std::string_view(known.bytes, known.length) == bytes) return;
  }
  KeyString& key = keys.strings[keys.count++];
  std::memcpy(key.bytes, bytes.data(), bytes.size());
  key.length = bytes.size();
  key.curses_key = curses_key;
}

KeyStrings common_key_strings() {
  KeyStrings keys;
  for (const KeySequence& key : common_sequences)
    add_key_string(keys, key.sequence, key.curses_key);
  return keys;
}

KeyStrings terminal_key_strings() {
  KeyStrings keys;
  for (const NamedKeyString& key : terminal_keys) {
    const char* bytes = terminal_capability(key.capability);
    if (bytes != nullptr) add_key_string(keys, bytes, key.curses_key);
  }
  for (const KeySequence& key : common_sequences)
    add_key_string(keys, key.sequence, key.curses_key);
  return keys;
}
