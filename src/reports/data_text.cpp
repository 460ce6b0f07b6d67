// Aligned columns, CSV records and JSON values: the escaping both formats need and
// nothing more.
#include "reports/data_text.h"

#include "text/fitted_text.h"

// Builds the text, CSV and JSON pieces as strings and leaves writing them to the caller. The JSON
// functions nest: json_string and json_number make values, which json_array, json_object and
// json_document join without looking inside them. Text wider than its column comes back whole
// here, and the comparison keeps the unsigned subtraction from wrapping.
std::string right_aligned(const std::string& text, int width) {
  std::size_t cells = widest_line_cells(text);
  std::size_t room = static_cast<std::size_t>(width);
  return std::string(cells < room ? room - cells : 0, ' ') + text;
}

std::string aligned_line(std::span<const TextColumn> columns,
                         const std::vector<std::string>& cells) {
  std::string line;
  for (std::size_t i = 0; i < columns.size() && i < cells.size(); ++i) {
    const TextColumn& column = columns[i];
    bool too_wide = widest_line_cells(cells[i]) > static_cast<std::size_t>(column.widest);
    std::string cell = right_aligned(too_wide ? "--" : cells[i], column.width);
    // A cell of "12345" in a column of 5 has no blank of its own, so one is added and the rest of
    // the line moves right by one.
    if (i > 0 && cell[0] != ' ') line += ' ';
    line += cell;
  }
  // For a line of blanks only, the search gives npos, and npos + 1 is 0, so the whole line is
  // erased.
  line.erase(line.find_last_not_of(' ') + 1);
  return line + "\n";
}

// Headings pass the same width test as numbers, so one wider than its column's widest would show
// as dashes.
std::string heading_line(std::span<const TextColumn> columns) {
  std::vector<std::string> headings;
  for (const TextColumn& c : columns) headings.push_back(c.heading);
  return aligned_line(columns, headings);
}

std::string csv_record(const std::vector<std::string>& cells) {
  std::string record;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) record += ',';
    const std::string& cell = cells[i];
    if (cell.find_first_of(",\"\r\n") == std::string::npos) {
      record += cell;
      continue;
    }
    record += '"';
    for (char c : cell) record += c == '"' ? std::string("\"\"") : std::string(1, c);
    record += '"';
  }
  return record + "\r\n";
}

std::string json_string(const std::string& text) {
  std::string literal = "\"";
  for (char c : text) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      literal += '\\';
      literal += c;
    } else if (byte < 0x20) {
      constexpr char hex[] = "0123456789abcdef";
      literal += "\\u00";
      literal += hex[byte >> 4];
      literal += hex[byte & 15];
    } else {
      literal += c;
    }
  }
  return literal + "\"";
}

std::string json_number(const std::string& digits) {
  return digits.empty() ? "null" : digits;
}

std::string json_object(const JsonMembers& members) {
  std::string object = "{";
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (i > 0) object += ", ";
    // Only the name is escaped; a text value must have been through json_string first.
    object += json_string(members[i].first) + ": " + members[i].second;
  }
  return object + "}";
}

std::string json_document(const JsonMembers& members) {
  std::string document = "{";
  for (std::size_t i = 0; i < members.size(); ++i) {
    document += i > 0 ? ",\n  " : "\n  ";
    document += json_string(members[i].first) + ": " + members[i].second;
  }
  return document + "\n}\n";
}

std::string json_array(const std::vector<std::string>& values, bool one_per_line) {
  std::string array = "[";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) array += ",";
    if (one_per_line) array += "\n    ";
    array += values[i];
  }
  return array + (one_per_line && !values.empty() ? "\n  ]" : "]");
}
