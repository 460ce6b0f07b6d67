// C printf formatting for every text the program shows, prints or files. A negative
// zero is shown without its sign; a negative value that rounds to zero keeps it.
#pragma once

#include <string>
#include <type_traits>

std::string format_c_unchecked(const char* format, ...);

template <typename T>
T without_negative_zero(T value) {
  if constexpr (std::is_floating_point_v<T>) {
    return value == 0 ? T(0) : value;
  } else {
    return value;
  }
}

// A std::string (a stored text made shown_text, say) goes to printf as its characters.
template <typename T>
auto printf_argument(const T& value) {
  if constexpr (std::is_same_v<T, std::string>) {
    return value.c_str();
  } else {
    return without_negative_zero(value);
  }
}

template <typename... Args>
std::string format_text(const char* format, Args... args) {
  if constexpr (sizeof...(Args) == 0) {
    return format;
  } else {
    return format_c_unchecked(format, printf_argument(args)...);
  }
}
