// Decimal and whole-number readings of texts, independent of the user's locale.
#include "engine/readings.h"

#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <string>

namespace {

locale_t c_numeric_locale() {
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  return c_locale;
}

bool is_c_blank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr long whole_reading_limit = 32768;

// The length of the decimal number at the start of text: sign, digits with an
// optional point, and an exponent when digits follow it. Words such as "inf" or
// "nan" and hexadecimal texts are not numbers here.
std::size_t decimal_number_length(const char* text) {
  auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t i = 0;
  if (text[i] == '-' || text[i] == '+') ++i;
  std::size_t digits = 0;
  for (; is_digit(text[i]); ++i) ++digits;
  if (text[i] == '.') {
    for (++i; is_digit(text[i]); ++i) ++digits;
  }
  if (digits == 0) return 0;
  if (text[i] == 'e' || text[i] == 'E') {
    std::size_t e = i + 1;
    if (text[e] == '-' || text[e] == '+') ++e;
    if (is_digit(text[e])) {
      for (i = e; is_digit(text[i]); ++i) {
      }
    }
  }
  return i;
}

}  // namespace

double decimal_reading(const char* text) {
  while (is_c_blank(*text)) ++text;
  std::string number(text, decimal_number_length(text));
  if (number.empty()) return 0;
  return strtod_l(number.c_str(), nullptr, c_numeric_locale());
}

bool reads_as_zero(const char* text) {
  double value = decimal_reading(text);
  return value == 0 || !std::isfinite(value);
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
