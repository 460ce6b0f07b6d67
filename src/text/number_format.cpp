// C printf formatting into strings without printf, in the C locale's number format.
// std::to_chars gives the exact, correctly rounded digits printf gives (halves of the
// exact binary value go to even); this file adds printf's signs, padding and %g rules.
#include "text/number_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {
// One parsed conversion. read_conversion fills it and the append functions read it; a letter of 0
// means the format ended before a conversion letter came.
struct Conversion {
  bool left_aligned = false;
  bool plus_sign = false;
  bool space_sign = false;
  bool alternative = false;
  bool zero_padded = false;
  int width = 0;
  // Kept apart from 0, because "%.0f" asks for no fraction digits while "%f" falls back to six.
  int precision = -1;  // none given
  char letter = 0;
};

bool is_length_modifier(char c) {
  return c == 'h' || c == 'l' || c == 'L' || c == 'q' || c == 'j' || c == 'z' || c == 't';
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Leaves p at the first character that is no digit. With no digits at all it gives 0, so "%.f"
// reads as precision 0, as in C.
int read_count(const char*& p) {
  int count = 0;
  while (is_digit(*p)) count = count * 10 + (*p++ - '0');
  return count;
}

// Reads a conversion after its '%'; p is left after the conversion letter.
Conversion read_conversion(const char*& p) {
  Conversion c;
  for (;; ++p) {
    if (*p == '-') {
      c.left_aligned = true;
    } else if (*p == '+') {
      c.plus_sign = true;
    } else if (*p == ' ') {
      c.space_sign = true;
    } else if (*p == '#') {
      c.alternative = true;
    } else if (*p == '0') {
      c.zero_padded = true;
    } else {
      break;
    }
  }
  c.width = read_count(p);
  if (*p == '.') {
    ++p;
    c.precision = read_count(p);
  }
  while (is_length_modifier(*p)) ++p;
  // The closing NUL is not stepped over, so the loop in format_arguments still sees the end of a
  // format such as "50%".
  if (*p != '\0') c.letter = *p++;
  return c;
}

// '+' wins over ' ' when both flags are given. A result of 0 means no sign character, which
// append_padded counts as no width.
char sign_of(bool negative, const Conversion& c) {
  if (negative) return '-';
  if (c.plus_sign) return '+';
  if (c.space_sign) return ' ';
  return 0;
}

// Appends sign and body filled out to the conversion's width; zeros go between the two.
void append_padded(std::string& out, char sign, std::string_view body, const Conversion& c,
                   bool zeros_allowed) {
  // The length counts bytes, so a UTF-8 character of three bytes uses up three of the width.
  int length = static_cast<int>(body.size()) + (sign != 0 ? 1 : 0);
  int fill = c.width > length ? c.width - length : 0;
  // '-' overrides '0'. With "%06.1f", -2.5 becomes "-002.5": the sign goes out first, then two
  // zeros, then the body.
  bool zeros = c.zero_padded && !c.left_aligned && zeros_allowed;
  if (!c.left_aligned && !zeros) out.append(static_cast<std::size_t>(fill), ' ');
  if (sign != 0) out += sign;
  if (zeros) out.append(static_cast<std::size_t>(fill), '0');
  out.append(body);
  if (c.left_aligned) out.append(static_cast<std::size_t>(fill), ' ');
}

// A precision is the least number of digits and turns off the '0' flag: 7 in "%05.3d" gives two
// spaces and "007".
void append_integer(std::string& out, long long value, const Conversion& c) {
  char digits[24];
  // Negating in unsigned arithmetic also works for the lowest long long, whose magnitude no long
  // long can hold.
  unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                           : static_cast<unsigned long long>(value);
  char* end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
  std::string_view body(digits, static_cast<std::size_t>(end - digits));
  // As in C, zero with an explicit precision of 0 has no digits; sign and padding are still
  // written.
  if (c.precision == 0 && value == 0) body = {};
  // Declared out here because body may point into it until append_padded has copied the
  // characters.
  std::string widened;
  if (c.precision > static_cast<int>(body.size())) {
    widened.assign(static_cast<std::size_t>(c.precision) - body.size(), '0');
    widened.append(body);
    body = widened;
  }
  append_padded(out, sign_of(value < 0, c), body, c, c.precision < 0);
}

__extension__ typedef unsigned __int128 Wide;

// Powers of ten up to 1e22 are exact in a double, so the cast to an integer below loses nothing.
constexpr double powers_of_ten[] = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                    1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};
// The last index of powers_of_ten; the two must change together.
constexpr int largest_quick_precision = 17;

// Fixed-point digits of the common case, computed exactly in integers: the value is
// m * 2^e with m below 2^53, so m * 10^precision is exact in 128 bits and shifting it
// by e rounds the exact binary value, halves to even, as to_chars does. Only for
// results below 10^19; false leaves the rest to to_chars.
bool quick_fixed_digits(double value, int precision, char* out, std::size_t& length) {
  // The bound keeps the scaled result under 10^19, which fits the 64 bits of whole. The precision
  // test comes first because it guards the table index.
  if (precision > largest_quick_precision || value >= 1e19 / powers_of_ten[precision]) {
    return false;
  }
  // The bits of a normal double: value = (2^52 + fraction) * 2^(exponent - 1075).
  auto bits = std::bit_cast<uint64_t>(value);
  // The sign bit would land in this number too, so value must not be negative; the callers pass
  // std::fabs of theirs.
  auto biased_exponent = static_cast<int>(bits >> 52);
  uint64_t mantissa = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  int shift = 1075 - biased_exponent;
  // Zero has no implicit leading bit, so the formula for normal doubles does not hold for it.
  if (value == 0) {
    mantissa = 0;
    shift = 0;
  }
  // A shift of 128 or more on a 128-bit integer is undefined, so these values go to to_chars.
  if (shift > 127) return false;  // subnormals and other tiny values
  Wide scaled = Wide{mantissa} * static_cast<uint64_t>(powers_of_ten[precision]);
  uint64_t whole;
  // From 2^52 up a double is a whole number: nothing is cut off and there is nothing to round.
  if (shift <= 0) {
    whole = static_cast<uint64_t>(scaled << -shift);
  } else {
    Wide quotient = scaled >> shift;
    Wide remainder = scaled - (quotient << shift);
    Wide half = Wide{1} << (shift - 1);
    // 0.125 with two digits scales to 12.5, an exact half over an even 12, so it stays "0.12";
    // 0.375 scales to 37.5 and goes up to "0.38".
    if (remainder > half || (remainder == half && (quotient & 1) != 0)) ++quotient;
    whole = static_cast<uint64_t>(quotient);
  }
  // The digits with zeros in front so that at least one stands before the point.
  char digits[48];
  auto fraction = static_cast<std::size_t>(precision);
  // For 0.05 with two digits, whole is 5 and the buffer holds "0005". One digit is not more than
  // the fraction, so first is set three characters before the end, and "005" is split into "0" and
  // "05".
  std::fill_n(digits, fraction + 1, '0');
  char* end = std::to_chars(digits + fraction + 1, digits + sizeof digits, whole).ptr;
  auto count = static_cast<std::size_t>(end - (digits + fraction + 1));
  const char* first = count > fraction ? digits + fraction + 1 : end - fraction - 1;
  const char* point = end - fraction;
  char* p = std::copy(first, point, out);
  if (fraction > 0) {
    *p++ = '.';
    p = std::copy(point, static_cast<const char*>(end), p);
  }
  length = static_cast<std::size_t>(p - out);
  return true;
}

// The digits of a non-negative finite value, in a buffer with room for the point
// that '#' may add; the buffer grows for values or precisions wider than the usual.
class Digits {
 public:
  Digits(double value, std::chars_format form, int precision) {
    chars = fixed;
    if (form == std::chars_format::fixed && quick_fixed_digits(value, precision, chars, length)) {
      return;
    }
    // One byte is held back for the point that ensure_point may insert; the same goes for the
    // larger buffer below.
    std::to_chars_result result =
        std::to_chars(fixed, fixed + sizeof fixed - 1, value, form, precision);
    if (result.ec == std::errc{}) {
      chars = fixed;
    } else {
      // The largest double has 309 digits before the point, so 400 beyond the precision covers
      // them, the point and an exponent.
      spill.resize(static_cast<std::size_t>(precision) + 400);
      chars = spill.data();
      result = std::to_chars(chars, chars + spill.size() - 1, value, form, precision);
    }
    length = static_cast<std::size_t>(result.ptr - chars);
  }
  // chars may point into the object's own buffer, so a copied pointer would still refer to the
  // other object.
  Digits(const Digits&) = delete;
  Digits& operator=(const Digits&) = delete;

  std::string_view view() const { return {chars, length}; }
  // Works only on digits made in scientific form, since it looks for the 'e'. The '+' is skipped
  // because std::from_chars does not accept one.
  int exponent() const {
    std::size_t e = view().find('e');
    int exponent = 0;
    std::from_chars(chars + e + (chars[e + 1] == '+' ? 2 : 1), chars + length, exponent);
    return exponent;
  }
  // %g without '#': trailing zeros of the fraction go, and the point with them.
  void strip_trailing_zeros() {
    // Without a point the zeros belong to the whole number: "100" must stay as it is.
    std::size_t point = view().find('.');
    if (point == std::string_view::npos) return;
    std::size_t fraction_end = std::min(view().find('e'), length);
    std::size_t last = fraction_end;
    while (last > point + 1 && chars[last - 1] == '0') --last;
    if (last == point + 1) last = point;
    // Pulls the exponent up behind the digits kept: "1.500e+03" becomes "1.5e+03". In fixed form
    // nothing follows the fraction and zero bytes move.
    std::memmove(chars + last, chars + fraction_end, length - fraction_end);
    length -= fraction_end - last;
  }
  void ensure_point() {
    if (view().find('.') != std::string_view::npos) return;
    // The point goes before the exponent, or at the end if there is none: "1e+03" becomes "1.e+03"
    // and "100" becomes "100.".
    std::size_t at = std::min(view().find('e'), length);
    std::memmove(chars + at + 1, chars + at, length - at);
    chars[at] = '.';
    ++length;
  }
  void upper_case_exponent() {
    for (std::size_t i = 0; i < length; ++i) {
      if (chars[i] == 'e') chars[i] = 'E';
    }
  }

 private:
  char fixed[128];
  std::string spill;
  // Points to the start of fixed or of spill, whichever holds the digits.
  char* chars;
  std::size_t length;
};

// The C library picks %g's fraction digits before rounding: a whole number one digit
// short of the precision that rounds up to the next power of ten keeps none, as
// 999.6 does in "%#.3g": "1.e+03".
int alternative_g_fraction_digits(double magnitude, int significant, int exponent,
                                  int fraction_digits) {
  if (exponent != significant) return fraction_digits;
  // Seventeen significant digits are enough to show the exponent before rounding to the precision.
  // For 999.6 it is 2, for a true 1000 it is 3, and only the first case loses its fraction digits.
  Digits unrounded(magnitude, std::chars_format::scientific, 16);
  return unrounded.exponent() == significant - 1 ? 0 : fraction_digits;
}

void append_g(std::string& out, char sign, double magnitude, const Conversion& c) {
  int precision = c.precision < 0 ? 6 : c.precision;
  int significant = precision == 0 ? 1 : precision;
  // The exponent is taken after rounding to the significant digits, as %g requires: 99.96 in
  // "%.3g" rounds to 1.00e+02, so its exponent is 2 and it shows as "100".
  int exponent = Digits(magnitude, std::chars_format::scientific, significant - 1).exponent();
  bool fixed = exponent >= -4 && exponent < significant;
  // The digits before the point use up significant ones: 1234.5 in "%.6g" has exponent 3 and gets
  // two fraction digits. A negative exponent adds digits to make up for the leading zeros.
  int fraction_digits = fixed ? significant - 1 - exponent : significant - 1;
  if (c.alternative) {
    fraction_digits =
        alternative_g_fraction_digits(magnitude, significant, exponent, fraction_digits);
  }
  Digits digits(magnitude, fixed ? std::chars_format::fixed : std::chars_format::scientific,
                fraction_digits);
  if (c.alternative) {
    digits.ensure_point();
  } else {
    digits.strip_trailing_zeros();
  }
  if (c.letter == 'G') digits.upper_case_exponent();
  append_padded(out, sign, digits.view(), c, true);
}

void append_f_or_e(std::string& out, char sign, double magnitude, const Conversion& c) {
  bool scientific = c.letter == 'e' || c.letter == 'E';
  Digits digits(magnitude, scientific ? std::chars_format::scientific : std::chars_format::fixed,
                c.precision < 0 ? 6 : c.precision);
  if (c.alternative) digits.ensure_point();
  if (c.letter == 'E') digits.upper_case_exponent();
  append_padded(out, sign, digits.view(), c, true);
}

void append_floating(std::string& out, double value, const Conversion& c) {
  // The sign bit is used rather than a comparison with zero, so -0.004 in "%.2f" keeps its sign
  // and gives "-0.00".
  char sign = sign_of(std::signbit(value), c);
  if (!std::isfinite(value)) {
    bool upper = c.letter == 'F' || c.letter == 'E' || c.letter == 'G';
    // Zeros are not allowed as fill here: infinity in "%06f" is padded with spaces.
    append_padded(out, sign, std::isnan(value) ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf"),
                  c, false);
  } else if (c.letter == 'g' || c.letter == 'G') {
    append_g(out, sign, std::fabs(value), c);
  } else {
    append_f_or_e(out, sign, std::fabs(value), c);
  }
}

// The text is measured up to its NUL before the precision cuts it, so a precision does not make an
// unterminated buffer acceptable.
void append_text(std::string& out, const char* text, const Conversion& c) {
  std::string_view body = text == nullptr ? "(null)" : text;
  if (c.precision >= 0 && body.size() > static_cast<std::size_t>(c.precision)) {
    body = body.substr(0, static_cast<std::size_t>(c.precision));
  }
  append_padded(out, 0, body, c, false);
}

long long as_integer(const FormatArgument& argument) {
  return argument.kind == FormatArgument::Kind::floating ? static_cast<long long>(argument.floating)
                                                         : argument.integer;
}

double as_floating(const FormatArgument& argument) {
  return argument.kind == FormatArgument::Kind::floating ? argument.floating
                                                         : static_cast<double>(argument.integer);
}

// A number given to %s yields a null pointer, which append_text writes as "(null)", instead of
// being read as an address.
const char* as_text(const FormatArgument& argument) {
  return argument.kind == FormatArgument::Kind::text ? argument.text : nullptr;
}

void append_conversion(std::string& out, const Conversion& c, const FormatArgument& argument) {
  switch (c.letter) {
    case 'd':
    case 'i':
    case 'u':
      append_integer(out, as_integer(argument), c);
      return;
    case 'c': {
      char character = static_cast<char>(as_integer(argument));
      append_padded(out, 0, std::string_view(&character, 1), c, false);
      return;
    }
    case 's':
      append_text(out, as_text(argument), c);
      return;
    // The floating letters end up here, and so would any letter that takes_argument accepts
    // without a case above.
    default:
      append_floating(out, as_floating(argument), c);
  }
}

// Must agree with the cases of append_conversion. Letters refused here, such as 'x', use up no
// argument.
bool takes_argument(char letter) {
  switch (letter) {
    case 'd':
    case 'i':
    case 'u':
    case 'c':
    case 's':
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
      return true;
    default:
      return false;
  }
}
}  // namespace

// Alternates between copying literal text and handling one conversion. Arguments are taken in
// order, "%%" takes none, and arguments left over are ignored: "%d%%" with 50 gives "50%".
std::string format_arguments(const char* format, std::span<const FormatArgument> arguments) {
  std::string out;
  out.reserve(64);
  std::size_t next_argument = 0;
  for (const char* p = format; *p != '\0';) {
    const char* literal_end = p;
    while (*literal_end != '\0' && *literal_end != '%') ++literal_end;
    out.append(p, static_cast<std::size_t>(literal_end - p));
    if (*literal_end == '\0') break;
    const char* start = literal_end;
    p = literal_end + 1;
    Conversion c = read_conversion(p);
    if (c.letter == '%') {
      out += '%';
    } else if (takes_argument(c.letter) && next_argument < arguments.size()) {
      append_conversion(out, c, arguments[next_argument++]);
    } else {
      // Covers an unknown letter, a lone '%' at the end and a conversion with no argument left.
      out.append(start, static_cast<std::size_t>(p - start));  // shown as written
    }
  }
  return out;
}

std::optional<double> number_in_text(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end is compared to refuse "12a".
  // It also reads "inf" and "nan", which the last test turns away; an empty text is already an
  // error.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return {};
  }
  return value;
}

std::optional<int> whole_number_in_text(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A value outside int, such as "2147483648", comes back as an error and gives none. Leading
  // spaces and a leading '+' are refused as well.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return {};
  return value;
}
