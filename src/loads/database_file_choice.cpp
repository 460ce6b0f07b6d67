// The file choice of the database screens: the *.dta files of the current
// directory with their sizes, the name of the database to use, and the message for
// a file operation of the database screens that failed.
#include "loads/database_file_choice.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <vector>

#include "loads/load_database_file.h"
#include "screen/colours.h"
#include "screen/field_editor.h"
#include "screen/screen_kit.h"
#include "system/file_names.h"
#include "text/code_page_437.h"
#include "text/utf8.h"

namespace {
const char* const default_name = "kordax";
constexpr int name_cells = 8;

// The name the file choice edits in place; it starts as "kordax" at each visit and is
// kept while a refused name or an unusable file asks again.
using DatabaseName = char[name_cells + 1];

// The listing of the file choice: three columns of five, each cut to its width.
struct ListColumn {
  int column;
  int width;
};
constexpr ListColumn list_columns[] = {{3, 24}, {27, 27}, {54, 26}};
constexpr int files_per_column = 5;
constexpr std::size_t listed_files = std::size(list_columns) * files_per_column;

bool is_database_name(const std::string& name) {
  if (name.size() <= 4 || name[0] == '.') return false;
  return lower_case(name.substr(name.size() - 4)) == ".dta";
}

// An entry of the listing cut to its cells, each character one cell.
std::string listed_entry(const std::string& entry, std::size_t cells) {
  std::string shown = shown_name(entry);
  std::size_t at = 0;
  for (std::size_t count = 0; at < shown.size() && count < cells; ++count) {
    next_code_point(shown, at);
  }
  return shown.substr(0, at);
}

void list_database_files(Display& display) {
  std::vector<DatabaseFile> files = listed_database_files(listed_files);
  for (std::size_t i = 0; i < files.size(); ++i) {
    const ListColumn& place = list_columns[i / files_per_column];
    std::string entry = format_text("%s %lld Bytes", files[i].name.c_str(), files[i].size);
    set_text_position(display, {15 + static_cast<int>(i % files_per_column), place.column});
    write_text(display, listed_entry(entry, static_cast<std::size_t>(place.width)));
  }
}

void draw_file_choice(Display& display) {
  set_background_of(display, colour_roles::body);
  clear_screen(display);
  draw_box(display, {{2, 2}, {5, 73}}, colour_roles::box_frame);
  write_line(display, "Enter the filename of the database file that you wish to use, or", 3,
             LineAlignment::centred, colour_roles::box_text);
  write_line(display, "hit <ENTER> to accept the default.", 4, LineAlignment::centred,
             colour_roles::box_text);
  write_line(display, "  Database Files Available  ", 11, LineAlignment::centred,
             colour_roles::box_text);
  set_colours(display, colour_roles::highlight);
  set_text_position(display, {12, 1});
  write_text(display, rule_line);
  list_database_files(display);
  set_colours(display, colour_roles::body);
  set_text_position(display, {9, 17});
  write_text(display, ".dta");
  set_colours(display, colour_roles::field_mark);
  set_text_position(display, {9, 1});
  write_text(display, "->");
}

EditEnd edit_database_name(Display& display, DatabaseName& database_name) {
  set_colours(display, colour_roles::key_choice);
  set_text_position(display, {9, 9});
  write_text(display, std::string(name_cells, ' '));
  set_text_position(display, {9, 9});
  write_text(display, database_name);
  EditEnd end = edit_field(display, database_name, {9, 9}, name_cells);
  set_colours(display, colour_roles::body);
  return end;
}

std::string first_word(const char* text) {
  std::string name = database_file_name(text);
  return name.substr(0, name.size() - 4);
}

// One word that stays in the current directory and is not a hidden file.
bool name_is_acceptable(const std::string& word) {
  return word.find('/') == std::string::npos && word[0] != '.';
}

void show_name_error(Display& display, bool shown) {
  set_colours(display, colour_roles::field_mark);
  set_text_position(display, {9, 22});
  write_text(display, shown ? "<-ERROR" : "       ");
  set_colours(display, colour_roles::body);
}

// A name left empty takes the default; a name that would leave the current
// directory or name a hidden file is refused and asked for again.
std::optional<std::string> ask_database_name(Display& display, DatabaseName& database_name) {
  flush_keyboard(display);
  draw_file_choice(display);
  for (bool refused = false;; refused = true) {
    if (refused) show_name_error(display, true);
    if (edit_database_name(display, database_name) == EditEnd::esc) return std::nullopt;
    std::string word = first_word(database_name);
    if (word.empty()) {
      std::strcpy(database_name, default_name);
      word = default_name;
    }
    if (name_is_acceptable(word)) break;
  }
  show_name_error(display, false);
  set_colours(display, colour_roles::body);
  set_text_position(display, {9, 9});
  write_text(display, shown_file_name(database_name));
  return find_file_name(database_file_name(database_name));
}
}  // namespace

// A file that cannot serve as a database (no regular file, or unreadable) is
// reported, and the name is asked for again.
std::optional<std::string> choose_database_file(Display& display) {
  DatabaseName database_name;
  std::strcpy(database_name, default_name);
  for (;;) {
    std::optional<std::string> file_name = ask_database_name(display, database_name);
    if (!file_name) return file_name;
    Result<> usable = database_usable(*file_name);
    if (usable) return file_name;
    show_database_failure(display, usable.error());
  }
}

void show_database_failure(Display& display, const std::string& text) {
  draw_framed_lines(display, 12, {shown_name(text), " Hit any key to continue"});
  flush_keyboard(display);
  read_key(display);
}

// Only the files listed are looked at, and only the names before them put in order: in
// a folder of many databases, reading the status of each would keep the user waiting.
std::vector<DatabaseFile> listed_database_files(std::size_t most) {
  std::vector<std::string> names;
  visit_names_in_folder(".", [&](const char* name) {
    if (is_database_name(name)) names.emplace_back(name);
  });
  std::vector<DatabaseFile> files;
  std::size_t ordered = 0;
  for (std::size_t i = 0; i < names.size() && files.size() < most; ++i) {
    if (i == ordered) {  // the next names in order, more of them each time
      ordered = std::min(names.size(), std::max(2 * ordered, 2 * most));
      std::partial_sort(names.begin() + static_cast<std::ptrdiff_t>(i),
                        names.begin() + static_cast<std::ptrdiff_t>(ordered), names.end());
    }
    struct stat status;
    if (stat(names[i].c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
      files.push_back({names[i], static_cast<long long>(status.st_size)});
    }
  }
  return files;
}
