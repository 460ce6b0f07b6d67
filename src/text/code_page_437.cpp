// Code page 437 as Unicode: the PC's glyphs for the control bytes, ASCII, and the
// accented letters, box and block characters and symbols of its upper half.
#include "text/code_page_437.h"

#include "text/utf8.h"

namespace {
constexpr char32_t code_page_437[] =
    U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼"        // 00-0F
    U"►◄↕‼¶§▬↨↑↓→←∟↔▲▼"        // 10-1F
    U" !\"#$%&'()*+,-./"       // 20-2F
    U"0123456789:;<=>?"        // 30-3F
    U"@ABCDEFGHIJKLMNO"        // 40-4F
    U"PQRSTUVWXYZ[\\]^_"       // 50-5F
    U"`abcdefghijklmno"        // 60-6F
    U"pqrstuvwxyz{|}~⌂"        // 70-7F
    U"ÇüéâäàåçêëèïîìÄÅ"        // 80-8F
    U"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"        // 90-9F
    U"áíóúñÑªº¿⌐¬½¼¡«»"        // A0-AF
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"        // B0-BF
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧"        // C0-CF
    U"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"        // D0-DF
    U"αßΓπΣσµτΦΘΩδ∞φε∩"        // E0-EF
    U"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";  // F0-FF
static_assert(sizeof code_page_437 / sizeof code_page_437[0] == 256 + 1);

// A decoded piece of a name that shows as it is: a character, neither a control nor a
// byte that is no UTF-8.
bool shows_as_itself(char32_t c, std::size_t bytes) {
  bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
  bool lone_byte = bytes == 1 && c >= 0x80;
  return !control && !lone_byte && (c < 0xD800 || c > 0xDFFF) && c <= 0x10FFFF;
}
}  // namespace

char32_t code_page_437_character(unsigned char byte) {
  return code_page_437[byte];
}

std::string shown_text(std::string_view stored) {
  std::string text;
  text.reserve(stored.size());
  for (char byte : stored) {
    if (byte == '\0') break;
    append_utf8(text, code_page_437_character(static_cast<unsigned char>(byte)));
  }
  return text;
}

std::string shown_name(std::string_view name) {
  std::string shown;
  shown.reserve(name.size());
  for (std::size_t at = 0; at < name.size();) {
    std::size_t start = at;
    char32_t c = next_code_point(name, at);
    if (shows_as_itself(c, at - start)) {
      shown.append(name, start, at - start);
      continue;
    }
    for (std::size_t i = start; i < at; ++i) {
      append_utf8(shown, code_page_437_character(static_cast<unsigned char>(name[i])));
    }
  }
  return shown;
}
