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
