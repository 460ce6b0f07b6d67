// C printf formatting for every text the program shows, prints or files, done without
// printf and byte for byte as the C library would. A negative zero is shown without
// its sign; a negative value that rounds to zero keeps it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

// One argument of a format, as the conversions see it.
struct FormatArgument {
  enum class Kind { integer, floating, text };
  Kind kind;
  long long integer = 0;
  double floating = 0;
  const char* text = nullptr;
};

// A std::string (a stored text made shown_text, say) goes as its characters; it lives
// as long as the format_text call that holds it.
template <typename T>
FormatArgument format_argument(const T& value) {
  if constexpr (std::is_same_v<T, std::string>) {
    return {FormatArgument::Kind::text, 0, 0, value.c_str()};
  } else if constexpr (std::is_floating_point_v<T>) {
    return {FormatArgument::Kind::floating, 0, double(value == 0 ? T(0) : value)};
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    return {FormatArgument::Kind::integer, static_cast<long long>(value)};
  } else {
    static_assert(std::is_convertible_v<T, const char*>, "format arguments are numbers or C texts");
    return {FormatArgument::Kind::text, 0, 0, value};
  }
}

// The C printf conversions d i u c s f F e E g G and %% with their flags, widths and
// precisions; length modifiers are taken and ignored, since each argument knows its
// own type.
std::string format_arguments(const char* format, std::span<const FormatArgument> arguments);

template <typename... Args>
std::string format_text(const char* format, Args... args) {
  if constexpr (sizeof...(Args) == 0) {
    return format;
  } else {
    const FormatArgument arguments[] = {format_argument(args)...};
    return format_arguments(format, arguments);
  }
}

// The whole text read as a finite decimal number ("0.25", "-3", "1e3"), or none.
std::optional<double> number_in_text(std::string_view text);
// The whole text read as a whole number within an int ("600", "-5"), or none.
std::optional<int> whole_number_in_text(std::string_view text);
