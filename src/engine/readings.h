// The two ways the program reads a number from a text: as a double, and as a
// leading 16-bit whole number. Text that does not begin with a number reads as 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// The beginning of the text as a double, with the C decimal point whatever the
// user's locale: leading blanks, sign, digits, point, exponent; the rest ignored.
double decimal_reading(const char* text);
// The leading integer of the text; values beyond 16 bits hold at -32768 or 32767.
int16_t whole_reading(const char* text);
// The refusal of most calculator fields: a value that reads as 0 (empty or not a
// number) or that is not a finite number.
bool reads_as_zero(const char* text);

// A text field of a load as a C string that never reaches past the field's slot,
// even when the slot holds no NUL.
template <std::size_t Bytes>
struct FieldText {
  char text[Bytes + 1];
};

template <std::size_t Bytes>
FieldText<Bytes> field_text(const char (&field)[Bytes]) {
  FieldText<Bytes> copy{};
  std::memcpy(copy.text, field, Bytes);
  return copy;
}

template <std::size_t Bytes>
double field_decimal(const char (&field)[Bytes]) {
  return decimal_reading(field_text(field).text);
}

template <std::size_t Bytes>
int16_t field_whole(const char (&field)[Bytes]) {
  return whole_reading(field_text(field).text);
}
