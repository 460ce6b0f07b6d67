// Reading UTF-8: whole sequences give their character; a byte that starts no whole
// sequence stands for itself and the bytes after it are read on their own.
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<char32_t> code_points(std::string_view text) {
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < text.size();) points.push_back(next_code_point(text, i));
  return points;
}

TEST(Utf8, MalformedBytesStandForThemselves) {
  const struct {
    const char* what;
    std::string text;
    std::vector<char32_t> read;
  } cases[] = {
      {"ASCII", "a1", {U'a', U'1'}},
      {"two, three and four bytes", "°─\xF0\x9F\x98\x80", {U'°', U'─', U'\U0001F600'}},
      {"a lead byte before ASCII",
       "\xC3"
       "A",
       {0xC3, U'A'}},
      {"a three-byte lead cut short by ASCII",
       "\xE2\x94"
       "x",
       {0xE2, 0x94, U'x'}},
      {"a lead byte before another sequence", "\xE2°", {0xE2, U'°'}},
      {"a lead byte at the end", "a\xC3", {U'a', 0xC3}},
      {"a stray continuation byte", "\x80z", {0x80, U'z'}},
      {"a byte that leads nothing", "\xFF\x80", {0xFF, 0x80}},
  };
  for (const auto& c : cases) EXPECT_EQ(code_points(c.text), c.read) << c.what;
}

TEST(Utf8, WhatIsAppendedReadsBack) {
  std::string text;
  const char32_t characters[] = {U'A', U'°', U'█', U'\U0001F600'};
  for (char32_t c : characters) append_utf8(text, c);
  EXPECT_EQ(code_points(text), std::vector<char32_t>(std::begin(characters), std::end(characters)));
}

}  // namespace
