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
#include "reports/range_card_screen.h"
#include "reports/table_file.h"
#include "screen/colours.h"
#include "screen/keys.h"
#include "screen/screen_kit.h"
#include "shell/help_screens.h"
#include "shell/main_screen.h"
#include "shell/startup_file.h"
#include "shell/system_command.h"

namespace {

// Draws the menu and runs commands in a loop until Quit. One table ties the keys of a command to
// the function that runs it and to the step that follows it. A key is matched to a row, the row's
// function is run on the shared Program, and its After step brings the working load or the colours
// up to date. Only then is the main table drawn again, so that it shows the load as the command
// left it. Quit is handled by the loop itself, which saves the load and clears the screen.
enum class After { redraw, derive_load, derive_load_and_flush, blue_background, correct_bc, quit };

struct Command {
  // Both cases are listed because the match is exact; Quit has Esc (\x1b) as a third key.
  const char* keys;  // the characters that choose it
  // null for Quit, which the menu loop runs itself
  void (*run)(Display& display, Program& program);
  After after;
};

// Each command is handed the parts of the program it uses.
template <void (*screen)(Display&, LoadSlot&)>
void on_working_load(Display& display, Program& program) {
  screen(display, program.working_load());
}
// The wrappers give screens with different parameters the one signature the table needs. This one
// is for screens that take the load as const and so only read it.
template <void (*screen)(Display&, const LoadSlot&)>
void on_shown_load(Display& display, Program& program) {
  screen(display, program.working_load());
}
template <void (*screen)(Display&)>
void on_nothing(Display& display, Program&) {
  screen(display);
}
void save_table_file_of(Display& display, Program& program) {
  save_table_file(display, program.working_load(), program.table_file_name);
}
void show_graph_of(Display& display, Program& program) {
  show_graph(display, program.working_load(), program.graph_canvas);
}
void show_range_card_of(Display& display, Program& program) {
  show_range_card(display, program.working_load(), program.card_book);
}
// Gets the program's loads rather than the working load alone, since it compares two.
void compare_loads(Display& display, Program& program) {
  compare_from_menu(display, program.loads);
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
    {"Ss", on_shown_load<run_system_command>, After::redraw},
    {"Ii", on_shown_load<show_rifle_information>, After::redraw},
    {"Nn", show_range_card_of, After::derive_load},
    {"Qq\x1b", nullptr, After::quit},
    {";", on_nothing<show_menu_help>, After::redraw},
};

// A letter to write again in colour over a menu word; row and column count from 1 on the whole
// screen.
struct HotLetter {
  const char* letter;
  int row;
  int column;
};

// The places follow from the two centred lines in draw_menu, so changing a word there moves them.
// The first line has 69 characters and starts at column 5: the E is its second character, at 6,
// and the L of Load its eleventh, at 15. The N of the range card is drawn apart.
constexpr HotLetter hot_letters[] = {
    {"E", 21, 6},  {"L", 21, 15}, {"P", 21, 21}, {"r", 21, 29}, {"F", 21, 35}, {"o", 21, 45},
    {"D", 21, 50}, {"u", 21, 63}, {"h", 21, 69}, {"Z", 22, 7},  {"B", 22, 14}, {"C", 22, 18},
    {"G", 22, 31}, {"a", 22, 41}, {"m", 22, 47}, {"S", 22, 54}, {"i", 22, 63}, {"Q", 22, 69},
};

// An extended key (no character) is no command, F1 apart, which asks for help.
const Command* find_command(uint16_t key) {
  // The low byte of the key is its character. F1 is turned into ";", the help row's key, so typing
  // ";" opens the help too.
  char character = key == keys::f1 ? ';' : static_cast<char>(key & 0xFF);
  // Needed because strchr also finds the null that ends a string: a 0 would match the first row
  // and open the environment editor.
  if (character == 0) return nullptr;
  for (const Command& command : command_table) {
    if (std::strchr(command.keys, character) != nullptr) return &command;
  }
  return nullptr;
}

// Keys that choose nothing are passed over. The reference returned is to a row of the constant
// table, so it stays valid while the command runs.
const Command& wait_for_command(Display& display) {
  for (;;) {
    const Command* command = find_command(read_key(display));
    if (command != nullptr) return *command;
    set_colours(display, colour_roles::body);
  }
}

// Redraw needs nothing here, since run_menu draws the main table after each command it runs. Quit
// does not get this far.
void run_after(Display& display, After after, LoadSlot& load) {
  switch (after) {
    case After::derive_load:
      derive_load(load);
      break;
    case After::derive_load_and_flush:
      derive_load(load);
      flush_keyboard(display);
      break;
    case After::blue_background:
      set_colours(display, colour_roles::body);
      break;
    case After::correct_bc:
      correct_bc(load);
      break;
    case After::redraw:
    case After::quit:
      break;
  }
}

// The range card stands in its own box beside the title, its N in the menu's red.
void draw_range_card_choice(Display& display) {
  draw_box(display, {{2, 65}, {4, 78}}, colour_roles::box_frame);
  write_at(display, {3, 67}, "Range card", colour_roles::menu_word);
  // The third letter of "Range card", which starts at column 67, is at 69.
  write_at(display, {3, 69}, "n", colour_roles::menu_letter);
  set_colours(display, colour_roles::body);
}

void restore_screen(Display& display) {
  set_colours(display, colour_roles::plain);
  clear_screen(display);
}

}  // namespace

void draw_menu(Display& display) {
  draw_box(display, {{20, 3}, {23, 76}}, colour_roles::box_frame);
  write_line(display, " Environ, Load, Param, Print, File,  Recoil, Database, Groups, Charge", 21,
             LineAlignment::centred, colour_roles::menu_word);
  write_line(display, "Zero, PBR, Coefficient, Graphs, Lead, Compare, System, Rifle, Quit", 22,
             LineAlignment::centred, colour_roles::menu_word);
  set_colours(display, colour_roles::menu_letter);
  // The words have to be on the screen before this loop, which writes single letters over them.
  for (const HotLetter& hot : hot_letters) {
    set_text_position(display, {hot.row, hot.column});
    write_text(display, hot.letter);
  }
  set_colours(display, colour_roles::body);
  draw_range_card_choice(display);
}

// The first pass draws only the menu, so the main table should already be on the screen when this
// is called.
bool run_menu(Display& display, Program& program) {
  for (;;) {
    // Drops keys typed while the last command was running, so that they do not choose the next
    // one.
    flush_keyboard(display);
    draw_menu(display);
    const Command& command = wait_for_command(display);
    // Has to come before the call below, because Quit's row holds a null function.
    if (command.after == After::quit) return quit_program(display, program.working_load());
    command.run(display, program);
    // Comes before the main table is drawn, which would otherwise show values worked out from the
    // load before it was edited.
    run_after(display, command.after, program.working_load());
    set_text_colour_of(display, colour_roles::body);
    draw_main_table(display, program.working_load());
  }
}

// A failed save does not keep the program open: the user is told, the screen is restored and false
// goes back to the caller.
bool quit_program(Display& display, const LoadSlot& load) {
  Result<> saved = write_startup(load);
  if (!saved) {
    report_unsaved_startup(display, saved.error(),
                           "The working load was not saved. Hit any key to quit.");
  }
  // Comes after the report, which clearing the screen would wipe away.
  restore_screen(display);
  return saved.ok();
}

bool save_load_on_hangup(const Program& program) {
  // Before start.up is read there is no working load to save, only an empty one.
  if (!program.working_load_read) return true;
  return write_startup(program.working_load()).ok();
}
