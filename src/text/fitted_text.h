// Numbers that keep to their place: a format's text for its values, with every
// number that is no number, or that would carry the text past its room, shown as
// dashes of its format's width. Files and printouts give their numbers all the room
// they take: there only a number that is no number shows as dashes.
#pragma once

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "text/number_format.h"

// The cells of a screen row.
constexpr std::size_t line_cells = 80;
// The room of a line in a file or on paper: it widens as far as its numbers need.
constexpr std::size_t unlimited_room = std::numeric_limits<std::size_t>::max();

// Where a piece of a row starts and the cells it may fill.
struct TextPlace {
  int column;
  std::size_t room;
};

// One conversion of a format with its value formatted on its own.
struct FittedValue {
  std::string text;
  std::string dashes;  // empty for a text value, which is never replaced
  bool finite = true;
};

// The parts of a format: the literal text before each conversion, and after the last.
std::vector<std::string> format_literals(const char* format);
std::vector<std::string> format_conversions(const char* format);
// The dashes standing for a number of the conversion: as wide as its narrowest text.
std::string number_dashes(const std::string& conversion);
// Joins literals and values, replacing numbers by their dashes where needed so that
// no line of the text is wider than room cells: first every number that is not
// finite, then, in reading order, each number whose own text would not leave room
// for the narrowest texts of the numbers after it.
std::string fit_values(const std::vector<std::string>& literals, std::vector<FittedValue> values,
                       std::size_t room);

// The cells of the widest line of a UTF-8 text, a line ending at a line feed or a
// carriage return.
std::size_t widest_line_cells(const std::string& text);

template <typename T>
bool is_finite_value(const T& value) {
  if constexpr (std::is_floating_point_v<T>) {
    return std::isfinite(value);
  } else {
    return true;
  }
}

template <typename T>
FittedValue fitted_value(const std::string& conversion, T value) {
  FittedValue v;
  v.text = format_text(conversion.c_str(), value);
  if constexpr (std::is_arithmetic_v<T>) v.dashes = number_dashes(conversion);
  v.finite = is_finite_value(value);
  return v;
}

// The format's text for the values, kept within room cells on every line.
template <typename... Args>
std::string fitted_text(std::size_t room, const char* format, Args... args) {
  // Nearly always every value is a number and the whole text fits: then no number is
  // replaced, and the text is the format's own. No line has more cells than bytes.
  std::string whole = format_text(format, args...);
  bool fits = whole.size() <= room || widest_line_cells(whole) <= room;
  if ((is_finite_value(args) && ...) && fits) return whole;
  std::vector<std::string> conversions = format_conversions(format);
  if (conversions.size() != sizeof...(Args)) return whole;
  std::vector<FittedValue> values;
  std::size_t i = 0;
  (values.push_back(fitted_value(conversions[i++], args)), ...);
  return fit_values(format_literals(format), std::move(values), room);
}

// The format's text for a file or a printout: every number whole, however wide.
template <typename... Args>
std::string whole_text(const char* format, Args... args) {
  return fitted_text(unlimited_room, format, args...);
}
