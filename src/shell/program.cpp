// The start-up sequence: title, the working load from start.up, an optional first
// screen chosen on the command line, then the main screen and the menu.
#include "shell/program.h"

#include <strings.h>

#include <cstdlib>

#include "engine/load_state.h"
#include "loads/environment_editor.h"
#include "loads/load_database_screen.h"
#include "loads/load_editor.h"
#include "reports/card_file.h"
#include "reports/parameters_report.h"
#include "screen/screen_kit.h"
#include "shell/command_menu.h"
#include "shell/main_screen.h"
#include "shell/startup_file.h"
#include "shell/title_screen.h"

namespace {
// Runs the program from the title screen to the end of the menu. run_program looks for a start
// option, reads the working load and the card book, runs the screen the option names, then draws
// the main table and gives control to run_menu. Both paths read the load before any screen uses
// it, and a failed read ends the run with a failure status.
struct StartOption {
  const char* name;  // compared without regard to case
  void (*run)(Display& display, LoadSlot& working_load);
  bool flush_first;
  // Set where the load is to be derived again after the screen returns, so that the main table is
  // drawn from up-to-date values.
  bool derive_after;
};

// Joins two editors into one function, because a StartOption holds a single function to run.
void edit_environment_and_load(Display& display, LoadSlot& load) {
  edit_environment(display, load);
  edit_load(display, load);
}

const StartOption start_options[] = {
    {"-d", run_load_database, true, true},
    {"-p", show_parameters, true, false},
    {"-e", edit_environment_and_load, false, true},
};

// Gives nullptr both for no argument and for an unknown one, so run_program treats an unknown word
// as a plain start.
const StartOption* find_start_option(int argc, const char* const* argv) {
  if (argc < 2) return nullptr;
  for (const StartOption& option : start_options) {
    if (strcasecmp(argv[1], option.name) == 0) return &option;
  }
  return nullptr;
}

bool load_working_load(Display& display, Program& program) {
  LoadSlot& load = program.working_load();
  if (!read_startup(display, load)) return false;
  // Set only once the read has succeeded; set earlier, it would let a load that was never read be
  // written back over start.up.
  program.working_load_read = true;
  program.card_book = read_card_file();
  return true;
}
}  // namespace

int run_program(Display& display, Program& program, int argc, const char* const* argv) {
  show_title(display);
  if (const StartOption* option = find_start_option(argc, argv)) {
    if (!load_working_load(display, program)) return EXIT_FAILURE;
    if (option->flush_first) flush_keyboard(display);
    option->run(display, program.working_load());
    if (option->derive_after) derive_load(program.working_load());
  } else {
    clear_screen(display);
    set_text_position(display, {12, 22});
    write_text(display, "Please Wait - Accessing File...");
    // Puts the waiting message on screen before the file read begins.
    present_now(display);
    if (!load_working_load(display, program)) return EXIT_FAILURE;
  }
  set_colours(display, colour_roles::body);
  draw_main_table(display, program.working_load());
  return run_menu(display, program) ? EXIT_SUCCESS : EXIT_FAILURE;
}
