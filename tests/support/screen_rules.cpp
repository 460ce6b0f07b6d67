// The rules of the screens, stored texts and files, shared by the fuzz targets and
// the random-key test.
#include "support/screen_rules.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <vector>

#include "engine/trajectory.h"
#include "loads/load_database_file.h"
#include "text/number_format.h"

namespace {
bool is_letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool is_control(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool is_character(char32_t c) {
  return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF) && !is_control(c);
}

// Writes the UTF-8 of c into bytes and gives how many it takes.
std::size_t utf8_of(char32_t c, char (&bytes)[4]) {
  if (c < 0x80) {
    bytes[0] = static_cast<char>(c);
    return 1;
  }
  int count = c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
  for (int i = count - 1; i > 0; --i, c >>= 6) bytes[i] = static_cast<char>(0x80 | (c & 0x3F));
  bytes[0] = static_cast<char>((0xF00 >> count) | c);
  return static_cast<std::size_t>(count);
}

void append_utf8(std::string& out, char32_t c) {
  char bytes[4];
  out.append(bytes, utf8_of(c, bytes));
}

std::string row_of(const TextScreen& screen, int row) {
  std::string text;
  text.reserve(screen_columns * 3);
  for (const Cell& cell : screen.cells[row - 1]) append_utf8(text, cell.character);
  return text;
}

char32_t at(const TextScreen& screen, int row, int column) {
  return screen.cells[row - 1][column - 1].character;
}

std::string where(int row, int column) {
  return format_text(" at row %d, column %d", row, column);
}

std::string position_breach(const TextScreen& s) {
  const ScreenRectangle& w = s.window;
  if (w.top() < 1 || w.left() < 1 || w.bottom() > screen_rows || w.right() > screen_columns ||
      w.top() > w.bottom() || w.left() > w.right()) {
    return format_text("text window %d,%d-%d,%d lies off the screen", w.top(), w.left(), w.bottom(),
                       w.right());
  }
  if (s.row < 1 || s.row > w.height() || s.column < 1 || s.column > w.width() + 1) {
    return format_text("position %d,%d lies outside its window", s.row, s.column);
  }
  return "";
}

// The cell and word rules run after every key: the rows are walked directly, and
// a breach is put into words only once found.
std::string cell_breach(const TextScreen& s) {
  for (int row = 1; row <= screen_rows; ++row) {
    int column = 1;
    for (const Cell& cell : s.cells[row - 1]) {
      if (!is_character(cell.character)) {
        return format_text("cell holds code point %u", static_cast<unsigned>(cell.character)) +
               where(row, column) + ": " + row_of(s, row);
      }
      if (cell.colour > 31 || cell.background > 7) return "cell colour" + where(row, column);
      ++column;
    }
  }
  return "";
}

// Letters are all the word check looks at, so a row is read as bytes.
std::string word_breach(const TextScreen& s) {
  for (int row = 1; row <= screen_rows; ++row) {
    char bytes[screen_columns];
    char* byte = bytes;
    for (const Cell& cell : s.cells[row - 1]) {
      *byte++ = cell.character < 0x80 ? static_cast<char>(cell.character) : '?';
    }
    if (shows_nan_or_inf({bytes, screen_columns})) {
      return format_text("row %d shows nan or inf: ", row) + row_of(s, row);
    }
  }
  return "";
}

// A frame drawn by draw_box: corners, edges and nothing written over them.
std::string box_breach(const TextScreen& s, int top, int bottom, int left, int right) {
  std::string breach;
  auto check = [&](int row, int column, char32_t expected) {
    if (breach.empty() && at(s, row, column) != expected) {
      breach = "box frame broken" + where(row, column) + ": " + row_of(s, row);
    }
  };
  check(top, left, U'┌');
  check(top, right, U'┐');
  check(bottom, left, U'└');
  check(bottom, right, U'┘');
  for (int column = left + 1; column < right; ++column) {
    check(top, column, U'─');
    check(bottom, column, U'─');
  }
  for (int row = top + 1; row < bottom; ++row) {
    check(row, left, U'│');
    check(row, right, U'│');
  }
  return breach;
}

// The frame of a box whose top left corner stands at (top, left): its bottom is
// the first corner below it in the same column.
std::string framed_box_breach(const TextScreen& s, int top, int left, int right) {
  int bottom = top + 1;
  while (bottom < screen_rows && at(s, bottom, left) == U'│') ++bottom;
  return box_breach(s, top, bottom, left, right);
}

// Whether the row, written out as UTF-8, holds the text from the column on. Columns
// count characters; each cell is compared in place, for as many bytes as the text holds.
bool shows_text_at(const TextScreen& s, int row, int column, std::string_view text) {
  std::size_t byte = 0;
  for (int c = column; c <= screen_columns && byte < text.size(); ++c) {
    char bytes[4];
    std::size_t count = std::min(utf8_of(at(s, row, c), bytes), text.size() - byte);
    if (text.compare(byte, count, bytes, count) != 0) return false;
    byte += count;
  }
  return byte == text.size();
}

std::string expect_text(const TextScreen& s, int row, int column, std::string_view text) {
  if (shows_text_at(s, row, column, text)) return "";
  return "\"" + std::string(text) + "\" missing" + where(row, column) + ": " + row_of(s, row);
}

struct Token {
  std::string text;
  int first;  // columns, 1-based
  int last;
};

// The blank-separated texts of a row between two columns; a text also ends before
// each of the given columns, where a piece of the row starts that a wide value may touch.
std::vector<Token> tokens_of(const TextScreen& s, int row, int from, int to,
                             std::initializer_list<int> piece_starts = {}) {
  auto starts_piece = [&](int column) {
    return std::find(piece_starts.begin(), piece_starts.end(), column) != piece_starts.end();
  };
  std::vector<Token> tokens;
  int column = from;
  while (column <= to) {
    if (at(s, row, column) == U' ') {
      ++column;
      continue;
    }
    Token token{"", column, column};
    do {
      char32_t c = at(s, row, column);
      token.text += c < 0x80 ? static_cast<char>(c) : '?';
      token.last = column++;
    } while (column <= to && at(s, row, column) != U' ' && !starts_piece(column));
    tokens.push_back(token);
  }
  return tokens;
}

bool is_number_or_dashes(const std::string& text) {
  if (!text.empty() && text.find_first_not_of('-') == std::string::npos) return true;
  std::size_t i = text[0] == '-' ? 1 : 0;
  std::size_t digits = 0, points = 0;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      ++digits;
    } else if (text[i] == '.' && points++ == 0) {
    } else {
      return false;
    }
  }
  return digits > 0;
}

// A row of values: each a number (or dashes) that ends at or after the last column
// of its format, and before the next value's first column.
struct ValueColumn {
  int format_last;
  int limit;
};

std::string values_row_breach(const TextScreen& s, int row, const ValueColumn* columns,
                              std::size_t count, int from, int to,
                              std::initializer_list<int> piece_starts) {
  std::vector<Token> tokens = tokens_of(s, row, from, to, piece_starts);
  if (tokens.size() != count) {
    return format_text("row %d holds %zu values, not %zu: ", row, tokens.size(), count) +
           row_of(s, row);
  }
  for (std::size_t i = 0; i < count; ++i) {
    const Token& token = tokens[i];
    if (!is_number_or_dashes(token.text)) {
      return format_text("row %d value %zu \"%s\" is not a number: ", row, i + 1,
                         token.text.c_str()) +
             row_of(s, row);
    }
    if (token.last < columns[i].format_last || token.last > columns[i].limit) {
      return format_text("row %d value %zu ends at column %d, outside %d-%d: ", row, i + 1,
                         token.last, columns[i].format_last, columns[i].limit) +
             row_of(s, row);
    }
  }
  return "";
}

// RANGE VELOC ENERGY TOF, then DROP, PATH and DRIFT each placed at its own column.
constexpr ValueColumn main_columns[] = {{8, 14},  {18, 25}, {29, 36}, {41, 47},
                                        {53, 56}, {62, 67}, {72, 80}};
constexpr int main_first_row = 8;
const char* const main_heading =
    "   RANGE    VELOC     ENERGY       TOF        DROP      PATH     DRIFT   ";
const char* const main_hint =
    "   Select a function by hitting the letter highlighted in the function name";

std::string blank_rows_breach(const TextScreen& s, int first, int last, int from, int to) {
  for (int row = first; row <= last; ++row) {
    for (int column = from; column <= to; ++column) {
      if (at(s, row, column) != U' ')
        return "text stands" + where(row, column) + ": " + row_of(s, row);
    }
  }
  return "";
}

// The comparison: a range and each load's value in four columns between rules.
constexpr int comparison_first_row = 9;
constexpr int comparison_rules[] = {27, 41, 58};

std::string comparison_breach(const TextScreen& s) {
  for (int row = comparison_first_row; row < 20 && at(s, row, 8) != U' '; ++row) {
    for (int column : comparison_rules) {
      if (at(s, row, column) != U'│') {
        return "comparison rule broken" + where(row, column) + ": " + row_of(s, row);
      }
    }
    int from = 1;
    std::size_t expected = 3;
    for (int rule : {27, 41, 58, 81}) {
      std::vector<Token> tokens = tokens_of(s, row, from, rule - 1, {22, 36, 51, 68});
      bool numbers = std::all_of(tokens.begin(), tokens.end(),
                                 [](const Token& t) { return is_number_or_dashes(t.text); });
      if (tokens.size() != expected || !numbers) {
        return format_text("comparison row %d is garbled: ", row) + row_of(s, row);
      }
      from = rule + 1;
      expected = 2;
    }
  }
  return "";
}

const char* const record_labels[] = {
    "  Bullet Weight:",           "  Muzzle Velocity:", "  Ballistic Coefficient:",
    "  Bullet Diameter:",         "  Zero Range:",      "  Barrel Length:",
    "  Barrel from Table:",       "  Sight Height:",    "  Altitude:",
    "  Ambient Air Temperature:", "  Air Pressure:",    "  Angle of Elevation:",
    "  Angle of Wind to Bore:",   "  Wind Speed:",      "  90° Crosswind Component:",
};

struct Label {
  int row;
  int column;
  const char* text;
};

const Label rifle_labels[] = {
    {7, 5, "Cartridge:"},        {9, 5, "Rifle Manufacturer:"}, {10, 5, "Rifle Model:"},
    {11, 5, "Rifle Serial No."}, {12, 5, "Barrel Length:"},     {13, 5, "Scope Manufacturer:"},
    {14, 5, "Scope Model:"},     {16, 5, "COMMENTS..."},
};

std::string labels_breach(const TextScreen& s, const Label* labels, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    std::string breach = expect_text(s, labels[i].row, labels[i].column, labels[i].text);
    if (!breach.empty()) return breach;
  }
  return "";
}

std::string record_view_breach(const TextScreen& s) {
  int row = 7;
  for (const char* label : record_labels) {
    std::string breach = expect_text(s, row++, 1, label);
    if (!breach.empty()) return breach;
  }
  return "";
}

// A failed file operation frames its message from row 12 down, over a page's list.
bool shows_framed_message(const TextScreen& s) {
  return at(s, 12, 11) == U'┌' && at(s, 12, 12) == U'─' && at(s, 12, 68) == U'┐';
}

// A database page: ten list rows that stay left of the page label's box.
std::string database_page_breach(const TextScreen& s) {
  std::string breach = box_breach(s, 8, 10, 60, 72);
  if (breach.empty()) breach = box_breach(s, 21, 23, 4, 78);
  int last_list_row = shows_framed_message(s) ? 11 : 16;
  if (breach.empty()) breach = blank_rows_breach(s, 7, last_list_row, 57, 59);
  return breach;
}

// The title box at the top holds this title and nothing else. A stored text shown
// as a title (a load's cartridge) may read the same, so each screen is known by a
// second fixed text of its own as well.
bool shows_title(const TextScreen& s, std::string_view title) {
  if (at(s, 3, 11) != U'│' || at(s, 3, 68) != U'│') return false;
  std::string inside;
  for (int column = 12; column < 68; ++column) append_utf8(inside, at(s, 3, column));
  std::size_t first = inside.find_first_not_of(' ');
  std::size_t last = inside.find_last_not_of(' ');
  return first != std::string::npos && inside.substr(first, last - first + 1) == title;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool file_exists(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0;
}

bool valid_utf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    auto lead = static_cast<unsigned char>(text[i]);
    int extra = lead < 0x80   ? 0
                : lead < 0xC2 ? -1
                : lead < 0xE0 ? 1
                : lead < 0xF0 ? 2
                : lead < 0xF5 ? 3
                              : -1;
    if (extra < 0 || i + extra >= text.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}
}  // namespace

// The program writes numbers with lower-case conversions only, so a value gone
// wrong reads "nan" or "inf" with a small n, while the other letters may come in
// either case from the words around. A capital N is left to the texts people type:
// the fuzz targets and the random keys give theirs no small n, so that texts side
// by side ("n" ending a cartridge, "AN" as a bullet weight) cannot spell one.
bool shows_nan_or_inf(std::string_view text) {
  const char* t = text.data();
  for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
    char a = t[i], b = t[i + 1], c = t[i + 2];
    bool special = (a == 'n' && lower(b) == 'a' && c == 'n') ||
                   (lower(a) == 'i' && b == 'n' && lower(c) == 'f');
    if (!special) continue;
    bool letter_before = i > 0 && is_letter(t[i - 1]);
    bool letter_after = i + 3 < text.size() && is_letter(t[i + 3]);
    if (!letter_before && !letter_after) return true;
  }
  return false;
}

std::string screen_breach(const TextScreen& screen) {
  std::string breach = position_breach(screen);
  if (breach.empty()) breach = cell_breach(screen);
  if (breach.empty()) breach = word_breach(screen);
  return breach;
}

std::string main_screen_breach(const TextScreen& s, int16_t step_distance) {
  std::string breach = box_breach(s, 2, 4, 18, 61);
  if (breach.empty()) breach = expect_text(s, 7, 3, main_heading);
  if (breach.empty()) breach = expect_text(s, 25, 1, main_hint);
  int rows = static_cast<int>(table_ranges(step_distance).size());
  for (int i = 0; i < rows && breach.empty(); ++i) {
    breach = values_row_breach(s, main_first_row + i, main_columns, std::size(main_columns), 1,
                               screen_columns, {48, 57, 68});
  }
  if (breach.empty()) breach = blank_rows_breach(s, main_first_row + rows, 19, 1, screen_columns);
  return breach;
}

std::string known_layout_breach(const TextScreen& s, const LoadSlot& working_load) {
  std::string breach;
  if (at(s, 2, 11) == U'┌' && at(s, 2, 68) == U'┐') breach = framed_box_breach(s, 2, 11, 68);
  if (!breach.empty()) return breach;
  if (shows_text_at(s, 7, 3, main_heading) || shows_text_at(s, 25, 1, main_hint)) {
    return main_screen_breach(s, static_cast<int16_t>(working_load.step_distance));
  }
  if (at(s, 8, 27) == U'┼' && shows_title(s, "COMPARE TWO LOADS")) return comparison_breach(s);
  if (at(s, 8, 60) == U'┌' && shows_title(s, "LOAD DATABASE")) return database_page_breach(s);
  if (shows_text_at(s, 7, 5, "Cartridge:") && shows_title(s, "SELECTED RIFLE INFORMATION")) {
    return labels_breach(s, rifle_labels, std::size(rifle_labels));
  }
  if (shows_text_at(s, 7, 1, record_labels[0])) return record_view_breach(s);
  return "";
}

std::string load_texts_breach(const LoadImage& image, const char* which) {
  auto bytes = reinterpret_cast<const char*>(&image);
  for (const LoadFieldSlot& slot : load_field_slots) {
    if (std::memchr(bytes + slot.offset, '\0', slot.bytes) == nullptr) {
      return format_text("%s: the text at byte %zu runs past its %zu-byte slot", which, slot.offset,
                         slot.bytes);
    }
  }
  return "";
}

std::string report_text_breach(std::string_view text, const char* which) {
  if (!valid_utf8(text)) return std::string(which) + " is not whole UTF-8";
  if (shows_nan_or_inf(text)) return std::string(which) + " shows nan or inf";
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\n' && c != '\r' && c != '\f') || byte == 0x7F) {
      return format_text("%s holds the control byte 0x%02X", which, byte);
    }
  }
  return "";
}

std::string whole_records_breach(const std::string& path, std::size_t record_size) {
  if (!file_exists(path)) return "";
  std::size_t size = read_file(path).size();
  if (size % record_size == 0) return "";
  return format_text("%s holds %zu bytes, not whole %zu-byte records", path.c_str(), size,
                     record_size);
}

std::string startup_file_breach(const std::string& path) {
  std::string bytes = read_file(path);
  if (bytes.size() != load_image_size) {
    return format_text("%s holds %zu bytes, not one load", path.c_str(), bytes.size());
  }
  LoadImage image;
  std::memcpy(&image, bytes.data(), load_image_size);
  return load_texts_breach(image, path.c_str());
}

std::string database_file_breach(const std::string& path) {
  std::string breach = whole_records_breach(path, load_record_size);
  if (!breach.empty()) return breach;
  std::string bytes = read_file(path);
  for (std::size_t at_byte = 0; at_byte + load_record_size <= bytes.size();
       at_byte += load_record_size) {
    LoadImage image;
    std::memcpy(&image, bytes.data() + at_byte, load_image_size);
    breach = load_texts_breach(image, path.c_str());
    if (!breach.empty()) return breach;
  }
  return "";
}
