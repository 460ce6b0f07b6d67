// The pieces of the tables and range cards written on standard output: aligned text
// columns for people, CSV cells quoted as RFC 4180 has them, JSON values for scripts.
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

// The text with blanks before it to fill width columns (a UTF-8 character is one).
std::string right_aligned(const std::string& text, int width);

// A column of the text forms: its heading, its width, and the widest number it shows.
struct TextColumn {
  const char* heading;
  int width;
  int widest;
};
// One line of cells right-aligned in their columns. A cell that fills its column
// still keeps a blank before it, so that no two numbers touch; a number wider than
// its column's widest shows as dashes, keeping the line within its page. Trailing
// blanks are dropped.
std::string aligned_line(std::span<const TextColumn> columns,
                         const std::vector<std::string>& cells);
// The columns' headings as such a line.
std::string heading_line(std::span<const TextColumn> columns);

// One CSV record ending in CR LF; a cell holding a comma, a quote or a line end is
// quoted, its quotes doubled.
std::string csv_record(const std::vector<std::string>& cells);

// A JSON string literal of UTF-8 text.
std::string json_string(const std::string& text);
// A number's plain digits as a JSON value: null when there is no number (empty text).
std::string json_number(const std::string& digits);

using JsonMembers = std::vector<std::pair<std::string, std::string>>;
// {"name": value, ...} on one line; each value is JSON text already.
std::string json_object(const JsonMembers& members);
// {"name": value, ...} with one member to a line, ending in a line end: a whole report.
std::string json_document(const JsonMembers& members);
// [value, ...], one value to a line when one_per_line.
std::string json_array(const std::vector<std::string>& values, bool one_per_line);
