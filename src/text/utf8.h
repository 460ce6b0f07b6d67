// UTF-8, the encoding of the program's own texts and of everything it shows, prints
// and files: one character appended, one character decoded.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

void append_utf8(std::string& out, char32_t c);
// A byte that carries on a character begun by the bytes before it.
inline bool is_continuation_byte(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}
// Decodes the sequence at text[i] and moves i past it; a byte that does not start a
// whole sequence stands for itself, and i moves past that byte alone.
char32_t next_code_point(std::string_view text, std::size_t& i);
