// The load database screen: choose a file, page through its loads, make one the
// working load, add the working load or a new one, view one, delete one.
#include "loads/load_database_screen.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/readings.h"
#include "loads/database_pages.h"
#include "loads/environment_editor.h"
#include "loads/load_database_file.h"
#include "loads/load_editor.h"
#include "platform/file_names.h"
#include "screen/field_editor.h"
#include "screen/screen_kit.h"

namespace {
constexpr int yellow = 14, grey = 7, red = 4, blue = 1, white = 15, black = 0, blinking_yellow = 30;
constexpr double degrees_per_radian = 57.295780490442965;
const char* const default_name = "kordax";
constexpr int name_cells = 8;

// The name the file choice edits in place; "kordax" whenever the screen is closed.
char database_name[name_cells + 1] = "kordax";

struct ViewLine {
  const char* format;
  const char* (*text)(const LoadImage& image);
};

const ViewLine view_lines[] = {
    {"  Bullet Weight:               %s      grains\n",
     [](const LoadImage& i) -> const char* { return i.bullet_weight; }},
    {"  Muzzle Velocity:             %s     feet/second\n",
     [](const LoadImage& i) -> const char* { return i.muzzle_velocity; }},
    {"  Ballistic Coefficient:       %s\n",
     [](const LoadImage& i) -> const char* { return i.ballistic_coefficient; }},
    {"  Bullet Diameter:             %s     inches\n",
     [](const LoadImage& i) -> const char* { return i.bullet_diameter; }},
    {"  Zero Range:                  %s      yards\n",
     [](const LoadImage& i) -> const char* { return i.zero_range; }},
    {"  Barrel Length:               %s       inches\n",
     [](const LoadImage& i) -> const char* { return i.barrel_length; }},
    {"  Barrel from Table:           %s       inches\n",
     [](const LoadImage& i) -> const char* { return i.standard_barrel; }},
    {"  Sight Height:                %s     inches above bore centerline\n",
     [](const LoadImage& i) -> const char* { return i.sight_height; }},
    {"  Altitude:                    %s    feet above mean sea level\n",
     [](const LoadImage& i) -> const char* { return i.altitude; }},
    {"  Ambient Air Temperature:     %s      degrees Fahrenheit\n",
     [](const LoadImage& i) -> const char* { return i.temperature; }},
    {"  Air Pressure:                %s    inches of Hg\n",
     [](const LoadImage& i) -> const char* { return i.pressure; }},
    {"  Angle of Elevation:          %s°      from horizontal\n",
     [](const LoadImage& i) -> const char* { return i.elevation_angle; }},
    {"  Angle of Wind to Bore:       %s°      degrees\n",
     [](const LoadImage& i) -> const char* { return i.wind_angle; }},
    {"  Wind Speed:                  %s       miles per hour\n",
     [](const LoadImage& i) -> const char* { return i.wind_speed; }},
};

// The listing of the file choice: three columns of five, each cut to its width.
struct ListColumn {
  int column;
  int width;
};
constexpr ListColumn list_columns[] = {{3, 24}, {27, 27}, {54, 26}};
constexpr int files_per_column = 5;

struct DatabaseFile {
  std::string name;
  long long size;
};

bool is_database_name(const std::string& name) {
  if (name.size() <= 4 || name[0] == '.') return false;
  std::string extension = name.substr(name.size() - 4);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".dta";
}

std::vector<DatabaseFile> database_files() {
  std::vector<DatabaseFile> files;
  DIR* folder = opendir(".");
  if (folder == nullptr) return files;
  while (dirent* entry = readdir(folder)) {
    struct stat status;
    if (is_database_name(entry->d_name) && stat(entry->d_name, &status) == 0 &&
        S_ISREG(status.st_mode)) {
      files.push_back({entry->d_name, static_cast<long long>(status.st_size)});
    }
  }
  closedir(folder);
  std::sort(files.begin(), files.end(),
            [](const DatabaseFile& a, const DatabaseFile& b) { return a.name < b.name; });
  return files;
}

void list_database_files() {
  std::vector<DatabaseFile> files = database_files();
  std::size_t shown = std::min(files.size(), std::size(list_columns) * files_per_column);
  for (std::size_t i = 0; i < shown; ++i) {
    const ListColumn& place = list_columns[i / files_per_column];
    std::string entry = format_text("%s %lld Bytes", files[i].name.c_str(), files[i].size);
    set_text_position(15 + static_cast<int>(i % files_per_column), place.column);
    write_text(entry.substr(0, static_cast<std::size_t>(place.width)));
  }
}

void draw_file_choice() {
  set_background(blue);
  clear_screen();
  draw_box(2, 5, 2, 73, yellow, grey);
  write_line("Enter the filename of the database file that you wish to use, or", 3, 1, red, grey);
  write_line("hit <ENTER> to accept the default.", 4, 1, red, grey);
  write_line("  Database Files Available  ", 11, 1, red, grey);
  set_background(blue);
  set_text_colour(yellow);
  set_text_position(12, 1);
  write_text(rule_line);
  list_database_files();
  set_text_colour(white);
  set_text_position(9, 17);
  write_text(".dta");
  set_text_colour(blinking_yellow);
  set_text_position(9, 1);
  write_text("->");
}

void edit_database_name() {
  set_background(black);
  set_text_colour(white);
  set_text_position(9, 9);
  write_text(std::string(name_cells, ' '));
  set_text_position(9, 9);
  write_text(database_name);
  edit_field(database_name, 9, 9, name_cells, false);
  set_background(blue);
}

std::string first_word(const char* text) {
  std::string name = database_file_name(text);
  return name.substr(0, name.size() - 4);
}

// One word that stays in the current directory and is not a hidden file.
bool name_is_acceptable(const std::string& word) {
  return word.find('/') == std::string::npos && word[0] != '.';
}

void show_name_error(bool shown) {
  set_background(blue);
  set_text_colour(blinking_yellow);
  set_text_position(9, 22);
  write_text(shown ? "<-ERROR" : "       ");
  set_text_colour(white);
}

// Three sides and a top of single lines in the current colours, cleared inside.
void draw_plain_box(int top, int bottom, int left, int right) {
  std::string inner;
  for (int i = left + 1; i < right; ++i) inner += "─";
  set_text_position(top, left);
  write_text("┌" + inner + "┐");
  for (int row = top + 1; row < bottom; ++row) {
    set_text_position(row, left);
    write_text("│" + std::string(static_cast<std::size_t>(right - left - 1), ' ') + "│");
  }
  set_text_position(bottom, left);
  write_text("└" + inner + "┘");
}

void show_failure(const std::string& text) {
  draw_box(12, 15, 11, 68, yellow, grey);
  write_line(text.substr(0, 56), 13, 1, red, grey);
  write_line(" Hit any key to continue", 14, 1, red, grey);
  flush_keyboard();
  read_key();
}

void append_working_load(const DatabasePages& pages) {
  std::string error;
  if (!append_record(pages.file_name, record_from_load(current_load), error)) show_failure(error);
}

PageAction select_load(DatabasePages& pages) {
  if (pages.listed == 0) return PageAction::list;
  LoadRecord record;
  if (!read_record(pages.file_name, pages.page, ask_load_number(pages.listed), record)) {
    return PageAction::redraw;
  }
  load_from_record(record, current_load);
  parse_load_fields();
  return PageAction::leave;
}

// Leaving either editor with Esc still adds what the working load holds.
PageAction add_new_load(DatabasePages& pages) {
  edit_environment();
  edit_load();
  append_working_load(pages);
  return PageAction::redraw;
}

PageAction add_current_load(DatabasePages& pages) {
  append_working_load(pages);
  return PageAction::redraw;
}

PageAction delete_load(DatabasePages& pages) {
  if (pages.listed == 0) return PageAction::list;
  std::string error;
  if (!delete_record(pages.file_name, pages.page, ask_load_number(pages.listed), error)) {
    show_failure(error);
  }
  return PageAction::redraw;
}

const MenuLetter database_letters[] = {{"N", 8},  {"P", 14}, {"S", 24}, {"D", 32},
                                       {"A", 40}, {"C", 53}, {"V", 62}, {"x", 69}};
const DatabaseMenu database_menu = {
    "Next, Previous, Select, Delete, Add New, Add Current, View, Exit", database_letters,
    static_cast<int>(std::size(database_letters))};

const PageCommand database_commands[] = {
    {"Ss", select_load},     {"Aa", add_new_load},       {"Cc", add_current_load},
    {"Dd", delete_load},     {"Vv", view_listed_record}, {";", show_help_page},
    {"\x1bXx", leave_pages},
};
}  // namespace

void run_load_database() {
  run_database_pages(database_menu, database_commands,
                     static_cast<int>(std::size(database_commands)));
}

// A name left empty takes the default; a name that would leave the current
// directory or name a hidden file is refused and asked for again.
std::optional<std::string> choose_database_file() {
  flush_keyboard();
  draw_file_choice();
  for (bool refused = false;; refused = true) {
    if (refused) show_name_error(true);
    edit_database_name();
    if (esc_report) return std::nullopt;
    std::string word = first_word(database_name);
    if (word.empty()) {
      reset_database_name();
      word = default_name;
    }
    if (name_is_acceptable(word)) break;
  }
  show_name_error(false);
  set_text_colour(white);
  set_text_position(9, 9);
  write_text(shown_file_name(database_name));
  return find_file_name(database_file_name(database_name));
}

void reset_database_name() {
  std::strcpy(database_name, default_name);
}

int ask_load_number(int listed) {
  flush_keyboard();
  set_text_colour(yellow);
  set_background(blue);
  draw_plain_box(18, 20, 3, 46);
  set_text_colour(white);
  set_text_position(19, 5);
  write_text(" Enter the number of the load...      ");
  set_text_colour(blinking_yellow);
  set_text_position(19, 38);
  write_text("->");
  for (;;) {
    set_text_colour(black);
    set_text_position(19, 40);
    write_text("████");
    set_text_colour(white);
    set_background(black);
    set_text_position(19, 41);
    long number = 0;
    bool is_number = read_typed_whole_number(3, number);
    set_background(blue);
    if (is_number && number >= 1 && number <= listed) return static_cast<int>(number);
  }
}

void view_record(const std::string& file_name, long page, int listed) {
  LoadRecord record;
  if (!read_record(file_name, page, ask_load_number(listed), record)) return;
  const LoadImage& image = record.image;
  set_background(blue);
  clear_screen();
  draw_box(2, 4, 11, 68, yellow, grey);
  write_line(image.cartridge, 3, 1, red, grey);
  set_text_colour(white);
  set_text_position(7, 1);
  for (const ViewLine& line : view_lines) write_format(line.format, line.text(image));
  double crosswind = decimal_reading(image.wind_speed) *
                     std::sin(std::fabs(decimal_reading(image.wind_angle)) / degrees_per_radian);
  write_format("  90° Crosswind Component:     %03.1f      miles per hour\n", crosswind);
  set_text_position(24, 24);
  set_background(black);
  write_text(" <<   Hit any key to return   >> ");
  set_background(blue);
  flush_keyboard();
  read_key();
}
