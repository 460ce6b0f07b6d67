// Scan codes of the PC keyboard (US layout) for the characters typed on it.
#include "screen/keys.h"

namespace {
struct ScanRow {
  const char* characters;  // unshifted and shifted characters of consecutive keys
  const char* shifted;
  uint8_t first_scan_code;
};

constexpr ScanRow keyboard_rows[] = {
    {"1234567890-=", "!@#$%^&*()_+", 0x02},
    {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 0x2B},
};

uint8_t scan_code_of(char c) {
  if (c == ' ') return 0x39;
  if (c == '\r') return 0x1C;
  if (c == 27) return 0x01;
  if (c == '\b') return 0x0E;
  if (c == '\t') return 0x0F;
  for (const ScanRow& row : keyboard_rows) {
    for (int i = 0; row.characters[i] != '\0'; ++i) {
      if (row.characters[i] == c || row.shifted[i] == c) {
        return static_cast<uint8_t>(row.first_scan_code + i);
      }
    }
  }
  return 0;
}
}  // namespace

uint16_t keys::of_char(char c) {
  return static_cast<uint16_t>((scan_code_of(c) << 8) | static_cast<unsigned char>(c));
}

uint16_t keys::function_key(int n) {
  return static_cast<uint16_t>((0x3A + n) << 8);
}
