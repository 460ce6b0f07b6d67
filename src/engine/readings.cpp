// Decimal and whole-number readings of texts, independent of the user's locale.
#include "engine/readings.h"

#include <locale.h>
#include <stdlib.h>

namespace {

locale_t c_numeric_locale() {
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  return c_locale;
}

bool is_c_blank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr long whole_reading_limit = 32768;

}  // namespace

double decimal_reading(const char* text) {
  return strtod_l(text, nullptr, c_numeric_locale());
}

int16_t whole_reading(const char* text) {
  while (is_c_blank(*text)) ++text;
  bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  long magnitude = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    // Once past 16 bits the value is settled; further digits only keep it there.
    if (magnitude <= whole_reading_limit) magnitude = magnitude * 10 + (*text - '0');
  }
  long value = negative ? -magnitude : magnitude;
  if (value > INT16_MAX) return INT16_MAX;
  if (value < INT16_MIN) return INT16_MIN;
  return static_cast<int16_t>(value);
}
