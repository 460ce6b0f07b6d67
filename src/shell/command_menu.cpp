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
#include "screen/field_editor.h"
#include "screen/keys.h"
#include "screen/screen_kit.h"
#include "shell/help_screens.h"
#include "shell/main_screen.h"
#include "shell/startup_file.h"
#include "shell/system_command.h"

namespace {

enum class After { redraw, derive_load, derive_load_and_flush, blue_background, correct_bc, quit };

struct Command {
  const char* keys;  // the characters that choose it
  void (*run)();
  After after;
};

// In the order of the menu words.
const Command command_table[] = {
    {"Ee", edit_environment, After::derive_load},
    {"Ll", edit_load, After::derive_load},
    {"Pp", show_parameters, After::redraw},
    {"Rr", print_table, After::redraw},
    {"Ff", save_table_file, After::redraw},
    {"Oo", show_free_recoil, After::redraw},
    {"Dd", run_load_database, After::derive_load_and_flush},
    {"Uu", run_group_calculator, After::blue_background},
    {"Hh", run_charge_calculator, After::redraw},
    {"Zz", show_change_in_zero, After::redraw},
    {"Bb", show_point_blank_range, After::redraw},
    {"Cc", show_ballistic_coefficient, After::correct_bc},
    {"Gg", show_graph, After::redraw},
    {"Aa", show_target_lead, After::redraw},
    {"Mm", compare_from_menu, After::redraw},
    {"Ss", run_system_command, After::redraw},
    {"Ii", show_rifle_information, After::redraw},
    {"Qq\x1b", quit_program, After::quit},
    {";", show_menu_help, After::redraw},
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

void run_after(After after) {
  switch (after) {
    case After::derive_load:
      derive_load(current_load);
      break;
    case After::derive_load_and_flush:
      derive_load(current_load);
      flush_keyboard();
      break;
    case After::blue_background:
      set_background(blue);
      break;
    case After::correct_bc:
      correct_bc(current_load);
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

bool load_saved_at_quit = true;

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
  draw_box(20, 23, 3, 76, yellow, grey);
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

bool run_menu() {
  load_saved_at_quit = true;
  for (;;) {
    flush_keyboard();
    draw_menu();
    const Command& command = wait_for_command();
    clear_reports();  // a key that ended an edit of the last command is not this one's
    command.run();
    if (command.after == After::quit) return load_saved_at_quit;
    run_after(command.after);
    set_text_colour(white);
    draw_main_table();
  }
}

void quit_program() {
  std::string error;
  load_saved_at_quit = write_startup(error);
  if (!load_saved_at_quit) report_unsaved_load(error);
  restore_screen();
}

bool save_load_on_hangup() {
  // Before start.up is read there is no working load to save, only an empty one.
  if (!startup_was_read()) return true;
  std::string error;
  return write_startup(error);
}
