// ASCII stand-ins for the Braille patterns of the graph and for other characters.
#include "platform/ascii_stand_ins.h"

#include <bit>
#include <cstdint>

namespace {
constexpr char32_t first_braille = 0x2800, last_braille = 0x28FF;
// Dots of the upper two and the lower two of the pattern's four dot rows.
constexpr uint8_t upper_dots = 0x01 | 0x02 | 0x08 | 0x10;
constexpr uint8_t lower_dots = 0x04 | 0x20 | 0x40 | 0x80;

char braille_stand_in(uint8_t dots) {
  int lit = std::popcount(dots);
  if (lit == 0) return ' ';
  if (lit <= 2 && (dots & lower_dots) == 0) return '\'';
  if (lit <= 2 && (dots & upper_dots) == 0) return '.';
  if (lit <= 4) return ':';
  return lit <= 6 ? '+' : '#';
}
}  // namespace

char ascii_stand_in(char32_t character) {
  if (character >= first_braille && character <= last_braille) {
    return braille_stand_in(static_cast<uint8_t>(character - first_braille));
  }
  return '?';
}
