// The pieces of the tables and range cards written on standard output: aligned text
// columns for people, CSV cells quoted as RFC 4180 has them, JSON values for scripts.
#pragma once

#include <string>
#include <utility>
#include <vector>

// The text with blanks before it to fill width columns (a UTF-8 character is one).
std::string right_aligned(const std::string& text, int width);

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
