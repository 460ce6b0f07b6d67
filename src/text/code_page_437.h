// The texts stored in the program's files (load fields, database records, rifle
// records) are bytes of the PC's code page 437; everything else the program handles is
// UTF-8. A stored text becomes program text only through shown_text.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

// The character the PC shows for a byte; control bytes show as the PC's glyphs.
char32_t code_page_437_character(unsigned char byte);

// A stored text up to its first NUL as UTF-8, one character for each byte. Its control
// bytes become glyphs, so it can never move the cursor or end a line.
std::string shown_text(std::string_view stored);

// A name or text from outside the program (a file name, an argument, the environment)
// as a message shows it: its characters as they are, and each byte that is no character
// (a control, a byte that is no UTF-8) as the PC's glyph for it, so that it can never
// move the cursor, end the line or reach a terminal as a control.
std::string shown_name(std::string_view name);

// A stored field up to its NUL, never past its slot.
template <std::size_t Bytes>
std::string shown_text(const char (&field)[Bytes]) {
  return shown_text(std::string_view(field, strnlen(field, Bytes)));
}
