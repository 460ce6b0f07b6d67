// The command menu: its drawing, the command table and the loop that runs it.
#include "shell/command_menu.h"

#include <cstring>
#include <string>

#include "calculators/ballistic_coefficient.h"
#include "calculators/change_in_zero.h"
#include "calculators/charge_menu.h"
#include "calculators/compare_two_loads.h"
#include "calculators/free_recoil.h"
#include "calculators/group_calculator.h"
#include "calculators/point_blank_range.h"
#include "calculators/target_lead.h"
#include "calculators/trajectory_graph.h"
#include "engine/load_state.h"
#include "loads/environment_editor.h"
#include "loads/load_database_screen.h"
#include "loads/load_editor.h"
#include "loads/rifle_information.h"
#include "reports/parameters_report.h"
#include "reports/printed_table.h"
#include "reports/table_file.h"
#include "screen/colours.h"
#include "screen/keys.h"
#include "screen/screen_kit.h"
#include "shell/help_screens.h"
#include "shell/main_screen.h"
#include "shell/startup_file.h"
#include "shell/system_command.h"

namespace {

enum class After { redraw, derive_load, derive_load_and_flush, blue_background, correct_bc, quit };

struct Command {
  const char* keys;               // the characters that choose it
  void (*run)(Program& program);  // null for Quit, which the menu loop runs itself
  After after;
};

// Each command is handed the parts of the program it uses.
template <void (*screen)(LoadSlot&)>
void on_working_load(Program& program) {
  screen(program.working_load());
}
template <void (*screen)(const LoadSlot&)>
void on_shown_load(Program& program) {
  screen(program.working_load());
}
template <void (*screen)()>
void on_nothing(Program&) {
  screen();
}
void save_table_file_of(Program& program) {
  save_table_file(program.working_load(), program.table_file_name);
}
void show_graph_of(Program& program) {
  show_graph(program.working_load(), program.graph_canvas);
}
void compare_loads(Program& program) {
  compare_from_menu(program.loads);
}

// In the order of the menu words.
const Command command_table[] = {
    {"Ee", on_working_load<edit_environment>, After::derive_load},
    {"Ll", on_working_load<edit_load>, After::derive_load},
    {"Pp", on_working_load<show_parameters>, After::redraw},
    {"Rr", on_working_load<print_table>, After::redraw},
    {"Ff", save_table_file_of, After::redraw},
    {"Oo", on_shown_load<show_free_recoil>, After::redraw},
    {"Dd", on_working_load<run_load_database>, After::derive_load_and_flush},
    {"Uu", on_nothing<run_group_calculator>, After::blue_background},
    {"Hh", on_nothing<run_charge_calculator>, After::redraw},
    {"Zz", on_shown_load<show_change_in_zero>, After::redraw},
    {"Bb", on_working_load<show_point_blank_range>, After::redraw},
    {"Cc", on_working_load<show_ballistic_coefficient>, After::correct_bc},
    {"Gg", show_graph_of, After::redraw},
    {"Aa", on_shown_load<show_target_lead>, After::redraw},
    {"Mm", compare_loads, After::redraw},
    {"Ss", on_nothing<run_system_command>, After::redraw},
    {"Ii", on_shown_load<show_rifle_information>, After::redraw},
    {"Qq\x1b", nullptr, After::quit},
    {";", on_nothing<show_menu_help>, After::redraw},
};

struct HotLetter {
  const char* letter;
  int row;
  int column;
};

constexpr HotLetter hot_letters[] = {
    {"E", 21, 6},  {"L", 21, 15}, {"P", 21, 21}, {"r", 21, 29}, {"F", 21, 35}, {"o", 21, 45},
    {"D", 21, 50}, {"u", 21, 63}, {"h", 21, 69}, {"Z", 22, 7},  {"B", 22, 14}, {"C", 22, 18},
    {"G", 22, 31}, {"a", 22, 41}, {"m", 22, 47}, {"S", 22, 54}, {"i", 22, 63}, {"Q", 22, 69},
};

// An extended key (no character) is no command, F1 apart, which asks for help.
const Command* find_command(uint16_t key) {
  char character = key == keys::f1 ? ';' : static_cast<char>(key & 0xFF);
  if (character == 0) return nullptr;
  for (const Command& command : command_table) {
    if (std::strchr(command.keys, character) != nullptr) return &command;
  }
  return nullptr;
}

const Command& wait_for_command() {
  for (;;) {
    const Command* command = find_command(read_key());
    if (command != nullptr) return *command;
    set_text_colour(white);
  }
}

void run_after(After after, LoadSlot& load) {
  switch (after) {
    case After::derive_load:
      derive_load(load);
      break;
    case After::derive_load_and_flush:
      derive_load(load);
      flush_keyboard();
      break;
    case After::blue_background:
      set_background(blue);
      break;
    case After::correct_bc:
      correct_bc(load);
      break;
    case After::redraw:
    case After::quit:
      break;
  }
}

void restore_screen() {
  set_background(black);
  set_text_colour(7);
  clear_screen();
}

void report_unsaved_load(const std::string& reason) {
  restore_screen();
  set_text_position(12, 1);
  set_text_colour(white);
  write_text("UNABLE TO SAVE START.UP: " + reason + "\n");
  write_text("The working load was not saved. Hit any key to quit.");
  flush_keyboard();
  read_key();
}
}  // namespace

void draw_menu() {
  draw_box(20, 23, 3, 76, colour_roles::box_frame);
  write_line(" Environ, Load, Param, Print, File,  Recoil, Database, Groups, Charge", 21, 1, black,
             grey);
  write_line("Zero, PBR, Coefficient, Graphs, Lead, Compare, System, Rifle, Quit", 22, 1, black,
             grey);
  set_background(grey);
  set_text_colour(light_red);
  for (const HotLetter& hot : hot_letters) {
    set_text_position(hot.row, hot.column);
    write_text(hot.letter);
  }
  set_text_colour(white);
  set_background(blue);
}

bool run_menu(Program& program) {
  for (;;) {
    flush_keyboard();
    draw_menu();
    const Command& command = wait_for_command();
    if (command.after == After::quit) return quit_program(program.working_load());
    command.run(program);
    run_after(command.after, program.working_load());
    set_text_colour(white);
    draw_main_table(program.working_load());
  }
}

bool quit_program(const LoadSlot& load) {
  std::string error;
  bool saved = write_startup(load, error);
  if (!saved) report_unsaved_load(error);
  restore_screen();
  return saved;
}

bool save_load_on_hangup(const Program& program) {
  // Before start.up is read there is no working load to save, only an empty one.
  if (!program.working_load_read) return true;
  std::string error;
  return write_startup(program.loads.slots[0], error);
}
