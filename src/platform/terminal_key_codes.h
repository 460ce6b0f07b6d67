// The keys the terminal sends and their PC key codes: the bytes of each key, as common
// terminals and the terminal's own description have them, and the code of each key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// result is OK for a character or KEY_CODE_YES for a curses key code, value the
// character or key code. A key without a PC code gives 0.
uint16_t pc_key_code(int result, unsigned int value);
// The PC code of a key pressed with Alt: 0, then the key's Alt scan code; 0 for a key
// that has none.
uint16_t with_alt(uint16_t pc_key);

// The terminal's marks around pasted text, as key codes of their own.
constexpr int paste_start_key = 0777 + 1;
constexpr int paste_end_key = 0777 + 2;

// A key's bytes as a terminal sends them (they begin with Esc), and its curses key code.
struct KeyString {
  char bytes[16] = {};
  std::size_t length = 0;
  int curses_key = 0;
};
constexpr std::size_t most_key_strings = 160;
struct KeyStrings {
  KeyString strings[most_key_strings];
  std::size_t count = 0;
};
// Adds a key's bytes, unless they are already known, do not begin with Esc, are longer
// than a KeyString holds, or the table is full.
void add_key_string(KeyStrings& keys, std::string_view bytes, int curses_key);
// Home, End, the editing keys, the arrows, F1-F4 and the paste marks as common terminals
// send them (VT220 and xterm in both cursor modes, rxvt, PuTTY).
KeyStrings common_key_strings();
// The keys of the terminal curses was started on, as its description names them,
// before the common ones.
KeyStrings terminal_key_strings();
