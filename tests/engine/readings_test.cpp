// Decimal and whole-number readings of texts typed by the user.
#include "engine/readings.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

struct ReadingCase {
  const char* text;
  double decimal;
  int16_t whole;
};

const ReadingCase reading_cases[] = {
    {"50 ", 50, 50},  // the blank that pads a field
    {"50x", 50, 50},  // letters after the number
    {"", 0, 0},       // empty
    {"abc", 0, 0},    // no number at all
    {"-300", -300, -300},
    {"  12", 12, 12},  // leading blanks
    {"+7", 7, 7},
    {"29.53", 29.53, 29},  // the whole reading stops at the point
    {".418", 0.418, 0},
    {"-.5", -0.5, 0},
    {"1e3", 1000, 1},  // an exponent belongs to the decimal reading only
    {"- 5", 0, 0},     // a sign must touch its digits
    {"32767", 32767, 32767},
    {"40000", 40000, 32767},  // beyond 16 bits holds at the limit
    {"-32768", -32768, -32768},
    {"-40000", -40000, -32768},
    {"99999999999999999999", 1e20, 32767},
    {"inf", 0, 0},  // words and hexadecimal are not decimal numbers
    {"nan", 0, 0},
    {"0x10", 0, 0},
    {"5e", 5, 5},  // an exponent needs its digits
    {"5e+x", 5, 5},
    {"2.5E-1", 0.25, 2},
    {".", 0, 0},
};

TEST(Readings, ReadTheBeginningOfTheText) {
  for (const ReadingCase& reading : reading_cases) {
    SCOPED_TRACE(std::string("text \"") + reading.text + "\"");
    EXPECT_DOUBLE_EQ(decimal_reading(reading.text), reading.decimal);
    EXPECT_EQ(whole_reading(reading.text), reading.whole);
  }
}

TEST(Readings, FieldReadingsStopAtTheEndOfTheSlot) {
  // Two fields of three bytes each, the first without its NUL.
  struct {
    char first[3];
    char second[3];
  } fields = {{'2', '4', '6'}, {'8', '1', '\0'}};
  EXPECT_EQ(field_whole(fields.first), 246);
  EXPECT_DOUBLE_EQ(field_decimal(fields.first), 246);
  EXPECT_STREQ(field_text(fields.first).text, "246");
}

TEST(Readings, DecimalPointIsTheCOneInAnyLocale) {
  const char* comma_locales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"};
  const char* used = nullptr;
  for (const char* name : comma_locales) {
    if (std::setlocale(LC_NUMERIC, name) != nullptr) {
      used = name;
      break;
    }
  }
  if (used == nullptr) {
    GTEST_SKIP() << "no locale with a decimal comma (de_DE, fr_FR, nl_NL) is on this machine; "
                    "scripts/dependencies.sh makes de_DE.UTF-8 with localedef";
  }
  double point = decimal_reading("29.53");
  double comma = decimal_reading("29,53");
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_DOUBLE_EQ(point, 29.53);
  EXPECT_DOUBLE_EQ(comma, 29);
}

}  // namespace
