// C printf formatting into strings without printf, in the C locale's number format.
// std::to_chars gives the exact, correctly rounded digits printf gives (halves of the
// exact binary value go to even); this file adds printf's signs, padding and %g rules.
#include "screen/number_format.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {
// Turns a format string and a list of tagged arguments into text. The loop at the end copies
// literal runs and has the piece after each '%' read into this record of flags, width, precision
// and letter. The record goes unchanged to an integer, floating or text writer, which builds a
// body without its sign and ends in the shared padding step, the one place where width is applied.
// The position in the format is passed by reference and must be left just past what was read.
struct Conversion {
  bool left_aligned = false;
  bool plus_sign = false;
  bool space_sign = false;
  bool alternative = false;
  bool zero_padded = false;
  int width = 0;
  int precision = -1;  // none given
  char letter = 0;
};

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Gives 0 when no digit stands at p, so a missing width means no padding and a bare '.' means
// precision 0, as in printf.
int read_count(const char*& p) {
  int count = 0;
  while (is_digit(*p)) count = count * 10 + (*p++ - '0');
  return count;
}

// Reads a conversion after its '%'; p is left after the conversion letter.
Conversion read_conversion(const char*& p) {
  Conversion c;
  // Flags come in any order and may repeat. A '0' here is a flag, not the start of the width:
  // "%05d" sets zero_padded, then reads width 5.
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
  while (*p != '\0' && std::strchr("hlLqjzt", *p) != nullptr) ++p;
  // At the end of the text p stays on the terminator and the letter stays 0, so the loop in
  // format_arguments stops there instead of running past it.
  if (*p != '\0') c.letter = *p++;
  return c;
}

char sign_of(bool negative, const Conversion& c) {
  if (negative) return '-';
  if (c.plus_sign) return '+';
  if (c.space_sign) return ' ';
  return 0;
}

// Appends sign and body filled out to the conversion's width; zeros go between the two.
void append_padded(std::string& out, char sign, std::string_view body, const Conversion& c,
                   bool zeros_allowed) {
  int length = static_cast<int>(body.size()) + (sign != 0 ? 1 : 0);
  int fill = c.width > length ? c.width - length : 0;
  // '-' overrides '0'. With "%08.2f" and -3.14159 the body is "3.14" and the sign makes the length
  // 5, so three zeros follow the sign: "-0003.14".
  bool zeros = c.zero_padded && !c.left_aligned && zeros_allowed;
  if (!c.left_aligned && !zeros) out.append(static_cast<std::size_t>(fill), ' ');
  if (sign != 0) out += sign;
  if (zeros) out.append(static_cast<std::size_t>(fill), '0');
  out.append(body);
  if (c.left_aligned) out.append(static_cast<std::size_t>(fill), ' ');
}

void append_integer(std::string& out, long long value, const Conversion& c) {
  char digits[24];
  // Negating in unsigned arithmetic also works for the lowest long long, whose magnitude does not
  // fit the signed type.
  unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                           : static_cast<unsigned long long>(value);
  char* end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
  std::string_view body(digits, static_cast<std::size_t>(end - digits));
  if (c.precision == 0 && value == 0) body = {};
  std::string widened;
  // Precision is the least number of digits: 42 with "%.5d" becomes "00042". widened must outlive
  // the padding call, since body is then a view of it.
  if (c.precision > static_cast<int>(body.size())) {
    widened.assign(static_cast<std::size_t>(c.precision) - body.size(), '0');
    widened.append(body);
    body = widened;
  }
  // A given precision switches the '0' flag off for integers, so "%08.3d" pads with spaces.
  append_padded(out, sign_of(value < 0, c), body, c, c.precision < 0);
}

// Digits of a non-negative finite value in fixed or scientific form; the buffer grows
// for values or precisions wider than the usual.
std::string_view to_chars_digits(char* buffer, std::size_t size, std::string& spill, double value,
                                 std::chars_format form, int precision) {
  // The view returned points into buffer or spill, and the next call with the same ones may
  // overwrite it, so callers take what they need first.
  std::to_chars_result result = std::to_chars(buffer, buffer + size, value, form, precision);
  if (result.ec == std::errc{}) return {buffer, static_cast<std::size_t>(result.ptr - buffer)};
  // The largest double has 309 digits before the point, so 400 beyond the precision leaves room
  // for them and the point.
  spill.resize(static_cast<std::size_t>(precision) + 400);
  result = std::to_chars(spill.data(), spill.data() + spill.size(), value, form, precision);
  return {spill.data(), static_cast<std::size_t>(result.ptr - spill.data())};
}

int exponent_of_scientific(std::string_view digits) {
  std::size_t e = digits.find('e');
  int exponent = 0;
  // from_chars takes a minus but no plus, so '+' is skipped: "e+07" gives 7 and "e-05" gives -5.
  // The text must hold an 'e'.
  std::from_chars(digits.data() + e + (digits[e + 1] == '+' ? 2 : 1), digits.data() + digits.size(),
                  exponent);
  return exponent;
}

// %g without '#': trailing zeros of the fraction go, and the point with them.
void strip_trailing_zeros(std::string& body) {
  std::size_t point = body.find('.');
  if (point == std::string::npos) return;
  std::size_t exponent = body.find('e');
  std::size_t fraction_end = exponent == std::string::npos ? body.size() : exponent;
  std::size_t last = fraction_end;
  while (last > point + 1 && body[last - 1] == '0') --last;
  // The scan stops at the point, so zeros of the whole part stay: "100.000" becomes "100". An
  // exponent is kept: "2.500e+10" becomes "2.5e+10".
  if (last == point + 1) last = point;
  body.erase(last, fraction_end - last);
}

void ensure_point(std::string& body) {
  if (body.find('.') != std::string::npos) return;
  std::size_t exponent = body.find('e');
  body.insert(exponent == std::string::npos ? body.size() : exponent, 1, '.');
}

std::string finite_body(double magnitude, const Conversion& c) {
  char buffer[128];
  std::string spill;
  char letter = static_cast<char>(c.letter | 0x20);
  int precision = c.precision < 0 ? 6 : c.precision;
  std::string body;
  if (letter == 'g') {
    int significant = precision == 0 ? 1 : precision;
    // The exponent is read after rounding to the asked digits, so 999.6 with three digits counts
    // as 1.00e+03, not as 9.996e+02.
    int exponent = exponent_of_scientific(to_chars_digits(
        buffer, sizeof buffer, spill, magnitude, std::chars_format::scientific, significant - 1));
    bool fixed = exponent >= -4 && exponent < significant;
    // The precision of %g counts from the first nonzero digit: 0.0001234 with 6 has exponent -4,
    // so fixed form needs 6 - 1 + 4 = 9 fraction digits, "0.000123400" before stripping.
    int fraction_digits = fixed ? significant - 1 - exponent : significant - 1;
    // Seventeen digits show the exponent before the rounding to significant digits: 2 for 999.6,
    // against 3 after it.
    if (c.alternative && exponent == significant &&
        exponent_of_scientific(to_chars_digits(buffer, sizeof buffer, spill, magnitude,
                                               std::chars_format::scientific, 16)) ==
            significant - 1) {
      // The C library picks the fraction digits before rounding: a whole number one
      // digit short of the precision that rounds up to the next power of ten keeps
      // none, as 999.6 does in "%#.3g": "1.e+03".
      fraction_digits = 0;
    }
    body = to_chars_digits(buffer, sizeof buffer, spill, magnitude,
                           fixed ? std::chars_format::fixed : std::chars_format::scientific,
                           fraction_digits);
    if (!c.alternative) strip_trailing_zeros(body);
  } else {
    body = to_chars_digits(buffer, sizeof buffer, spill, magnitude,
                           letter == 'e' ? std::chars_format::scientific : std::chars_format::fixed,
                           precision);
  }
  if (c.alternative) ensure_point(body);
  return body;
}

void append_floating(std::string& out, double value, const Conversion& c) {
  bool upper = c.letter >= 'A' && c.letter <= 'Z';
  // Taken from the sign bit and not from a comparison of the rounded text, so -0.04 with "%.1f"
  // gives "-0.0".
  char sign = sign_of(std::signbit(value), c);
  if (!std::isfinite(value)) {
    append_padded(out, sign, std::isnan(value) ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf"),
                  c, false);
    return;
  }
  std::string body = finite_body(std::fabs(value), c);
  if (upper) {
    for (char& ch : body) {
      if (ch == 'e') ch = 'E';
    }
  }
  append_padded(out, sign, body, c, true);
}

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

const char* as_text(const FormatArgument& argument) {
  return argument.kind == FormatArgument::Kind::text ? argument.text : nullptr;
}

void append_conversion(std::string& out, const Conversion& c, const FormatArgument& argument) {
  // format_arguments lets in only the letters of takes_argument, so the default is the e, f and g
  // family in either case.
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
    default:
      append_floating(out, as_floating(argument), c);
  }
}

bool takes_argument(char letter) {
  // strchr also finds the terminator, so a letter of 0 has to be ruled out first.
  return letter != 0 && std::strchr("diucsfFeEgG", letter) != nullptr;
}
}  // namespace

std::string format_arguments(const char* format, std::span<const FormatArgument> arguments) {
  std::string out;
  out.reserve(64);
  std::size_t next_argument = 0;
  for (const char* p = format; *p != '\0';) {
    const char* literal_end = std::strchr(p, '%');
    if (literal_end == nullptr) {
      out.append(p);
      break;
    }
    out.append(p, static_cast<std::size_t>(literal_end - p));
    const char* start = literal_end;
    p = literal_end + 1;
    Conversion c = read_conversion(p);
    if (c.letter == '%') {
      out += '%';
    } else if (takes_argument(c.letter) && next_argument < arguments.size()) {
      append_conversion(out, c, arguments[next_argument++]);
    } else {
      // An unknown letter or a lack of arguments uses up no argument. The piece from '%' to p is
      // copied, so "100%" keeps its last character.
      out.append(start, static_cast<std::size_t>(p - start));  // shown as written
    }
  }
  return out;
}
