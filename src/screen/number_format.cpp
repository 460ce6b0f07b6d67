// C printf formatting into strings, in the C locale's number format.
#include "screen/number_format.h"

#include <cstdarg>
#include <cstdio>

namespace {
std::string format_list(const char* format, va_list args) {
  char buffer[256];
  va_list retry;
  va_copy(retry, args);
  int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  std::string text;
  if (length > 0 && static_cast<std::size_t>(length) < sizeof buffer) {
    text.assign(buffer, static_cast<std::size_t>(length));
  } else if (length > 0) {
    text.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, retry);
    text.resize(static_cast<std::size_t>(length));
  }
  va_end(retry);
  return text;
}
}  // namespace

std::string format_c_unchecked(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = format_list(format, args);
  va_end(args);
  return text;
}
