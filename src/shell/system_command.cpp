// System: hands the terminal to an interactive command shell until it exits.
#include "shell/system_command.h"

#include <string>

#include "screen/console.h"
#include "screen/screen_kit.h"
#include "shell/startup_file.h"

namespace {
void report_unsaved_load(Display& display, const std::string& reason) {
  set_text_position(display, {12, 1});
  set_colours(display, colour_roles::plain_message);
  write_text(display, "UNABLE TO SAVE START.UP: " + reason + "\n");
  write_text(display, "The shell sees the load saved last. Hit any key for the shell.");
  flush_keyboard(display);
  read_key(display);
  set_colours(display, colour_roles::plain);
  clear_screen(display);
}
}  // namespace

void run_system_command(Display& display, const LoadSlot& load) {
  Result<> saved = write_startup(load);
  set_colours(display, colour_roles::plain);
  clear_screen(display);
  if (!saved) report_unsaved_load(display, saved.error());
  display.console.run_shell();
  set_colours(display, colour_roles::body);
}
