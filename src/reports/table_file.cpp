// The File command: asks for a file name (default.log unless changed in this run)
// and writes the load's header and its eleven table rows at full precision.
#include "reports/table_file.h"

#include <sys/stat.h>

#include <cstring>
#include <optional>
#include <string>

#include "engine/load_state.h"
#include "engine/readings.h"
#include "engine/trajectory.h"
#include "reports/table_rows.h"
#include "screen/colours.h"
#include "screen/field_editor.h"
#include "screen/problem_message.h"
#include "screen/screen_kit.h"
#include "system/file_names.h"
#include "system/whole_file.h"
#include "text/code_page_437.h"
#include "text/fitted_text.h"

namespace {
constexpr int name_row = 6, name_column = 9, name_cells = 12, error_column = 22;

const char* const prompt_text =
    "    Enter a file name and extension or <ENTER> to accept DEFAULT.LOG.\n";
const char* const title_line = "<<<<BALLISTIC TABLE>>>>\n";
const char* const barrel_line =
    "Barrel Length:              %d     Ambient Air Temp:         %2.0f\n";
const char* const weight_line =
    "Bullet Weight:              %3.0f    Air Pressure:             %2.2f\n";
const char* const coefficient_line =
    "Corrected Ballistic Coef:   %0.3f  Crosswind Component:      %s\n";
const char* const altitude_line = "Altitude:                   %d   Elevation Angle:          %s\n";
const char* const column_heading =
    "RANGE     VELOC     ENERGY      TOF       DROP     PATH     DRIFT\n";
const char* const row_format = "%3.0f      %4.2f   %4.2f    %.5f    %2.3f    %2.3f    %2.1f\n";

std::string header_text(const LoadSlot& load) {
  const LoadImage& t = load.text;
  std::string text = title_line;
  text += rule_line;
  text += format_text("%s\n", shown_text(t.cartridge));
  text += rule_line;
  text += whole_text(barrel_line, int{load.barrel_length}, load.temperature);
  text += whole_text(weight_line, load.bullet_weight, load.pressure);
  text += whole_text(coefficient_line, load.corrected_bc, shown_text(t.wind_speed));
  text += whole_text(altitude_line, int{load.altitude_thousands}, shown_text(t.elevation_angle));
  text += rule_line;
  text += column_heading;
  text += rule_line;
  return text;
}

void draw_prompt(Display& display) {
  set_text_colour_of(display, colour_roles::body);
  clear_screen(display);
  set_text_position(display, {2, 1});
  set_text_colour_of(display, colour_roles::prompt);
  write_text(display, prompt_text);
  set_text_position(display, {3, 1});
  set_text_colour_of(display, colour_roles::highlight);
  write_text(display, rule_line);
  set_text_position(display, {name_row, 5});
  set_text_colour_of(display, colour_roles::field_mark);
  write_text(display, "->");
}

void show_name_error(Display& display, bool shown) {
  set_colours(display, colour_roles::field_mark);
  set_text_position(display, {name_row, error_column});
  write_text(display, shown ? "<-ERROR" : "       ");
}

// The typed name without its padding; a plain name is looked up here without
// regard to letter case, like every other file of the program.
std::string file_name_of(const char* typed) {
  std::string name(typed);
  name.erase(name.find_last_not_of(' ') + 1);
  if (name.empty() || name.find('/') != std::string::npos) return name;
  return find_file_name(name);
}

bool is_data_file_name(const std::string& name) {
  std::string lower = lower_case(name);
  bool database = lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".dta") == 0;
  return database || lower == "start.up" || lower == "rifle.dbr" || lower == "bdata.bak";
}

// The file may be one of the program's data files by another name: a hard link of
// it, or the file a data file's name links to.
bool is_same_file_as_data_file(const std::string& path) {
  struct stat file;
  if (stat(path.c_str(), &file) != 0) return false;
  for (const std::string& name : names_in_folder_matching(is_data_file_name)) {
    struct stat data;
    if (stat(name.c_str(), &data) == 0 && data.st_dev == file.st_dev &&
        data.st_ino == file.st_ino) {
      return true;
    }
  }
  return false;
}

// start.up, a load database, rifle.dbr or bdata.bak, named, reached through a link,
// the same file by a hard link or the file a data file links to: a table written
// there would destroy the program's data.
bool is_program_data_file(const std::string& path) {
  for (const std::string& reached : {path, link_target(path)}) {
    if (is_data_file_name(reached.substr(reached.rfind('/') + 1))) return true;
  }
  return is_same_file_as_data_file(path);
}

// The name is edited as a copy and kept for the next time only once it is accepted.
// A refused name is asked for again; Esc then leaves without writing a table.
std::optional<std::string> ask_for_file_name(Display& display, TableFileName& table_file_name) {
  char typed[sizeof table_file_name];
  std::memcpy(typed, table_file_name, sizeof typed);
  draw_prompt(display);
  flush_keyboard_but_paste(display);
  for (bool refused = false;; refused = true) {
    if (refused) show_name_error(display, true);
    EditEnd end = edit_field(display, typed, {name_row, name_column}, name_cells);
    std::string name = file_name_of(typed);
    if (!is_program_data_file(name)) {
      if (refused) show_name_error(display, false);
      std::memcpy(table_file_name, typed, sizeof typed);
      return name;
    }
    if (end == EditEnd::esc) return std::nullopt;
  }
}

}  // namespace

void save_table_file(Display& display, LoadSlot& load, TableFileName& table_file_name) {
  std::optional<std::string> name = ask_for_file_name(display, table_file_name);
  if (name) {
    store_zero_drop(load);
    std::string text =
        header_text(load) + table_rows_text(load, table_ranges(load.step_distance), row_format);
    if (Result<> written = replace_file(*name, text); !written) {
      show_file_problem(display, "UNABLE TO WRITE THE TABLE FILE " + *name, written.error());
    }
  }
  set_text_colour_of(display, colour_roles::body);
}
