// Splitting a printf format into its conversions, and the rule that keeps the
// numbers of a text within its room.
#include "text/fitted_text.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "text/utf8.h"

namespace {

// The length of the conversion that starts at format[0] == '%': flags, width,
// precision, length modifiers and the conversion letter.
std::size_t conversion_length(const char* format) {
  std::size_t i = 1;
  while (format[i] != '\0' && std::strchr("-+ #0", format[i]) != nullptr) ++i;
  while (format[i] >= '0' && format[i] <= '9') ++i;
  if (format[i] == '.') {
    ++i;
    while (format[i] >= '0' && format[i] <= '9') ++i;
  }
  while (format[i] != '\0' && std::strchr("hlLqjzt", format[i]) != nullptr) ++i;
  return format[i] == '\0' ? i : i + 1;
}

// Walks the format, giving each literal run and each conversion in order.
template <typename Literal, typename Conversion>
void walk_format(const char* format, Literal literal, Conversion conversion) {
  std::string run;
  for (const char* p = format; *p != '\0';) {
    if (p[0] == '%' && p[1] == '%') {
      run += '%';
      p += 2;
    } else if (p[0] == '%') {
      std::size_t length = conversion_length(p);
      literal(run);
      run.clear();
      conversion(std::string(p, length));
      p += length;
    } else {
      run += *p++;
    }
  }
  literal(run);
}

// The cells of the widest line of a UTF-8 text, a line ending at a line feed or a
// carriage return.
struct LineWidth {
  std::size_t current = 0, widest = 0;
  void add(const std::string& text) {
    for (char c : text) {
      if (c == '\n' || c == '\r') {
        current = 0;
      } else if (!is_continuation_byte(static_cast<unsigned char>(c))) {
        widest = std::max(widest, ++current);
      }
    }
  }
};

std::size_t widest_line(const std::vector<std::string>& literals,
                        const std::vector<FittedValue>& values, const std::vector<bool>& dashed) {
  LineWidth width;
  for (std::size_t i = 0; i < literals.size(); ++i) {
    width.add(literals[i]);
    if (i < values.size()) width.add(dashed[i] ? values[i].dashes : values[i].text);
  }
  return width.widest;
}

}  // namespace

std::size_t widest_line_cells(const std::string& text) {
  LineWidth width;
  width.add(text);
  return width.widest;
}

std::vector<std::string> format_literals(const char* format) {
  std::vector<std::string> literals;
  walk_format(
      format, [&](const std::string& run) { literals.push_back(run); }, [](const std::string&) {});
  return literals;
}

std::vector<std::string> format_conversions(const char* format) {
  std::vector<std::string> conversions;
  walk_format(
      format, [](const std::string&) {},
      [&](const std::string& conversion) { conversions.push_back(conversion); });
  return conversions;
}

std::string number_dashes(const std::string& conversion) {
  char letter = conversion.back();
  const char* after_flags = conversion.c_str() + conversion.find_first_not_of("%-+ #0");
  std::size_t given_width = std::strtoul(after_flags, nullptr, 10);
  std::size_t point = conversion.find('.');
  bool has_precision = point != std::string::npos;
  std::size_t precision =
      has_precision ? std::strtoul(conversion.c_str() + point + 1, nullptr, 10) : 0;
  std::size_t width = 0;
  if (letter == 'g' || letter == 'G') {
    // The narrowest %g text is one digit; it is read by its significant digits.
    width = std::max({given_width, has_precision ? precision : 6, std::size_t{1}});
  } else if (std::strchr("diouxXc", letter) != nullptr) {
    width = std::max({given_width, precision, std::size_t{1}});
  } else {
    width = format_text(conversion.c_str(), 0.0).size();
  }
  return std::string(width, '-');
}

std::string fit_values(const std::vector<std::string>& literals, std::vector<FittedValue> values,
                       std::size_t room) {
  std::vector<bool> dashed(values.size(), false);
  auto is_number = [&](std::size_t i) { return !values[i].dashes.empty(); };
  for (std::size_t i = 0; i < values.size(); ++i) dashed[i] = is_number(i) && !values[i].finite;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!is_number(i) || dashed[i] || values[i].text.size() <= values[i].dashes.size()) continue;
    // Keep this number if the numbers after it, at their narrowest, still fit.
    std::vector<bool> trial = dashed;
    for (std::size_t j = i + 1; j < values.size(); ++j) {
      if (is_number(j) && values[j].text.size() > values[j].dashes.size()) trial[j] = true;
    }
    dashed[i] = widest_line(literals, values, trial) > room;
  }
  std::string text;
  for (std::size_t i = 0; i < literals.size(); ++i) {
    text += literals[i];
    if (i < values.size()) text += dashed[i] ? values[i].dashes : values[i].text;
  }
  return text;
}
