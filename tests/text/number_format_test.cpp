// Number formatting against the C library's own printf: every conversion the program
// uses, over random values of every magnitude, exact and near halves at each precision
// and the values where a number grows past its width.
#include "text/number_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {
std::string c_printf(const char* format, auto... args) {
  char buffer[1024];
  int length = std::snprintf(buffer, sizeof buffer, format, args...);
  return std::string(buffer, static_cast<std::size_t>(length));
}

// The program's number conversions, and the flags and precisions around them.
const char* const floating_formats[] = {
    "%4.0f",  "%4.3f",  "%2.1f",  "%2.2f",  "%2.3f",  "%0.3f", "%3.0f",   "%3.2f", "%6.2f",
    "%2.0f",  "%5.2f",  "%4.2f",  "%.3g",   "%-4.0f", "%5.0f", "%4.1f",   "%3.1f", "%03.1f",
    "%.5f",   "%.4g",   "%.3f",   "%#.6g",  "%#.5e",  "%.0f",  "%f",      "%e",    "%g",
    "%+7.2f", "% 6.1f", "%-8.3f", "%08.2f", "%.1g",   "%.0g",  "%#.0f",   "%#.0e", "%#g",
    "%10.4e", "%G",     "%E",     "%.6e",   "%.17g",  "%.12f", "%-+9.1e", "%#.3g", "%.0e",
};

// Without a point the C default of 6 applies. Otherwise atoi stops at the conversion letter, so
// "%#.5e" gives 5 and "%.0f" gives 0.
int precision_of(const std::string& format) {
  std::size_t point = format.find('.');
  if (point == std::string::npos) return 6;
  return std::atoi(format.c_str() + point + 1);
}

std::vector<double> random_values_of_every_magnitude() {
  std::mt19937_64 random(20251222);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::vector<double> values;
  // 35 decades of 120 values each, with alternating signs, keep ordinary magnitudes well
  // represented; the fixed seed repeats the same values on each run.
  for (int exponent = -12; exponent <= 22; ++exponent) {
    for (int k = 0; k < 120; ++k) {
      double value = mantissa(random) * std::pow(10.0, exponent);
      values.push_back(k % 2 == 0 ? value : -value);
    }
  }
  // Raw bit patterns spread over the whole exponent range, far beyond the decades above;
  // infinities and NaNs are dropped here because special_values supplies them.
  std::uniform_int_distribution<uint64_t> bits;
  for (int k = 0; k < 2000; ++k) {
    double value = std::bit_cast<double>(bits(random));
    if (std::isfinite(value)) values.push_back(value);
  }
  return values;
}

// Odd multiples of 2^-(p+1) are exact halves at precision p; their neighbours, and
// the decimal halves that are not exact in binary, round the other way or not at all.
std::vector<double> halves_at_precision(int precision) {
  std::vector<double> values;
  // At precision 2 the unit is 0.125, halfway between 0.12 and 0.13 and exact in binary, so the
  // tie rule itself is tested; one representable step to either side must round by value instead.
  double unit = std::ldexp(1.0, -(precision + 1));
  for (int odd = 1; odd < 400; odd += 2) {
    double half = odd * unit;
    for (double value : {half, std::nextafter(half, 0.0), std::nextafter(half, 1e9)}) {
      values.push_back(value);
      values.push_back(-value);
    }
    // The integer division is intended: with odd = 5 and precision 2 it gives 2.5 / 100 = 0.025.
    // Adding 1234 leaves fewer bits for the fraction, so the same decimal half gets a different
    // binary error.
    double decimal_half = (odd / 2 + 0.5) / std::pow(10.0, precision);
    values.push_back(decimal_half);
    values.push_back(-decimal_half);
    values.push_back(decimal_half + 1234);
  }
  return values;
}

// Values on both sides of each power of ten, where the rounded text gains a digit.
std::vector<double> width_boundaries(int precision) {
  std::vector<double> values;
  // At precision 2 and power 10 the values crowd around 9.995, where the text turns from 9.99 to
  // 10.00.
  double half_unit = 0.5 / std::pow(10.0, precision);
  for (int digits = 0; digits <= 9; ++digits) {
    double power = std::pow(10.0, digits);
    for (double value :
         {power, power - half_unit, std::nextafter(power - half_unit, 0.0),
          std::nextafter(power - half_unit, 1e12), power - 2 * half_unit, power + half_unit}) {
      values.push_back(value);
      values.push_back(-value);
    }
  }
  return values;
}

// 2.675 and 1.005 are stored slightly below their decimal halves, so two decimals give 2.67 and
// 1.00, while 0.5, 1.5 and 2.5 are true ties.
const double special_values[] = {
    0.0,
    -0.0,
    1.0,
    -1.0,
    0.1,
    2.675,
    1.005,
    0.0004,
    -0.0004,
    -0.004,
    -0.0049,
    -0.5,
    0.5,
    1.5,
    2.5,
    1e-300,
    5e-324,
    -5e-324,
    1e300,
    -1e300,
    std::numeric_limits<double>::max(),
    std::numeric_limits<double>::min(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(),
    -std::numeric_limits<double>::quiet_NaN(),
};

void expect_same_as_printf(const char* format, double value, int& failures) {
  // Negative zero compares equal to 0 and is replaced, but a small negative such as -0.0004 is
  // not: under %.3f it must still give -0.000.
  std::string expected = c_printf(format, value == 0 ? 0.0 : value);  // zero shown unsigned
  std::string shown = format_text(format, value);
  // The count rises only on a mismatch and is shared by all formats, so at most 20 are printed in
  // full while the rest still reach the final check.
  if (shown != expected && ++failures <= 20) {
    ADD_FAILURE() << format << " of " << c_printf("%.17g", value) << ": printf gives \"" << expected
                  << "\", format_text \"" << shown << "\"";
  }
}

TEST(NumberFormat, FloatingConversionsMatchPrintfByteForByte) {
  std::vector<double> random_values = random_values_of_every_magnitude();
  int failures = 0;
  for (const char* format : floating_formats) {
    int precision = precision_of(format);
    std::vector<double> values = random_values;
    for (double value : halves_at_precision(precision)) values.push_back(value);
    for (double value : width_boundaries(precision)) values.push_back(value);
    for (double value : special_values) values.push_back(value);
    for (double value : values) expect_same_as_printf(format, value, failures);
  }
  EXPECT_EQ(failures, 0);
}

TEST(NumberFormat, WholeNumbersAndTextsMatchPrintf) {
  const char* const integer_formats[] = {"%d",   "%3d",  "%-4d",  "%02d",   "%+d",  "% d",
                                         "%.3d", "%.0d", "%6.3d", "%-6.3d", "%05d", "%ld"};
  const long long integers[] = {0,    1,   -1,   7,     42,      -42,     99,     100,
                                -100, 999, 1000, 65535, INT_MAX, INT_MIN, -32768, 123456789};
  for (const char* format : integer_formats) {
    for (long long value : integers) {
      EXPECT_EQ(format_text(format, static_cast<long>(value)), c_printf(format, long(value)))
          << format << " of " << value;
    }
  }
  // LLONG_MIN has no positive counterpart in its own type, so its digits cannot come from plain
  // negation.
  EXPECT_EQ(format_text("%lld Bytes", LLONG_MIN), c_printf("%lld Bytes", LLONG_MIN));
  const char* const text_formats[] = {"%s", "%10s", "%-10s", "%.3s", "%8.2s", "%-3s"};
  for (const char* format : text_formats) {
    // Width and precision count bytes, not characters: the degree sign takes two in UTF-8, so %.3s
    // cuts it in half and both sides must agree on that.
    for (const char* text : {"", "ab", ".308 Winchester  ", "90° wind"}) {
      EXPECT_EQ(format_text(format, text), c_printf(format, text)) << format << " of " << text;
    }
  }
}

TEST(NumberFormat, WholeFormatsWithTextPercentSignsAndSeveralArgumentsMatchPrintf) {
  const char* cartridge = ".308 Winchester              ";
  EXPECT_EQ(format_text("%s%s Grain", cartridge, "150"), c_printf("%s%s Grain", cartridge, "150"));
  // The \x01 bytes must pass through unchanged, and 12345.678 must overrun its width of 6 as
  // 12345.68 rather than be cut.
  const char* row = "%4.0f      %4.0f       %4.0f       %4.3f\x01%6.2f\x01%6.2f\x01%5.2f";
  EXPECT_EQ(format_text(row, 250.0, 2212.6, 1630.49, 0.2985, -3.125, 12345.678, 0.005),
            c_printf(row, 250.0, 2212.6, 1630.49, 0.2985, -3.125, 12345.678, 0.005));
  EXPECT_EQ(format_text("  Lead target   %d' %d\"%s at   %d  yards  ", 3, 11, " ", 250),
            c_printf("  Lead target   %d' %d\"%s at   %d  yards  ", 3, 11, " ", 250));
  EXPECT_EQ(format_text("%d%% of %4.1f%%", 5, 99.95), c_printf("%d%% of %4.1f%%", 5, 99.95));
  EXPECT_EQ(format_text("\033[%d q", 4), "\033[4 q");
  // Read as a format, "% lo" would be a conversion lacking its argument, so the expected text is
  // written out instead of asked from printf.
  EXPECT_EQ(format_text("an additional 5% low"),
            "an additional 5% low");  // no arguments: as it stands
}

}  // namespace
