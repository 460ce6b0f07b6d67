// The start-up sequence: title, the working load from start.up, an optional first
// screen chosen on the command line, then the main screen and the menu.
#include "shell/program.h"

#include <strings.h>

#include <cstdlib>

#include "engine/load_state.h"
#include "loads/environment_editor.h"
#include "loads/load_database_screen.h"
#include "loads/load_editor.h"
#include "reports/parameters_report.h"
#include "screen/screen_kit.h"
#include "shell/command_menu.h"
#include "shell/main_screen.h"
#include "shell/startup_file.h"
#include "shell/title_screen.h"

namespace {
struct StartOption {
  const char* name;  // compared without regard to case
  void (*run)(LoadSlot& working_load);
  bool flush_first;
  bool derive_after;
};

void edit_environment_and_load(LoadSlot& load) {
  edit_environment(load);
  edit_load(load);
}

const StartOption start_options[] = {
    {"-d", run_load_database, true, true},
    {"-p", show_parameters, true, false},
    {"-e", edit_environment_and_load, false, true},
};

const StartOption* find_start_option(int argc, const char* const* argv) {
  if (argc < 2) return nullptr;
  for (const StartOption& option : start_options) {
    if (strcasecmp(argv[1], option.name) == 0) return &option;
  }
  return nullptr;
}

bool load_working_load(Program& program) {
  LoadSlot& load = program.working_load();
  if (!read_startup(load)) return false;
  program.working_load_read = true;
  parse_slot_fields(load);
  derive_load(load);
  return true;
}
}  // namespace

int run_program(Program& program, int argc, const char* const* argv) {
  show_title();
  if (const StartOption* option = find_start_option(argc, argv)) {
    if (!load_working_load(program)) return EXIT_FAILURE;
    if (option->flush_first) flush_keyboard();
    option->run(program.working_load());
    if (option->derive_after) derive_load(program.working_load());
  } else {
    clear_screen();
    set_text_position(12, 22);
    write_text("Please Wait - Accessing File...");
    present_now();
    if (!load_working_load(program)) return EXIT_FAILURE;
  }
  set_text_colour(15);
  draw_main_table(program.working_load());
  return run_menu(program) ? EXIT_SUCCESS : EXIT_FAILURE;
}
