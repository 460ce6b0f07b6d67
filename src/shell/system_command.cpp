// System: hands the terminal to an interactive command shell until it exits.
#include "shell/system_command.h"

#include "screen/console.h"
#include "screen/screen_kit.h"
#include "shell/startup_file.h"

void run_system_command(Display& display, const LoadSlot& load) {
  Result<> saved = write_startup(load);
  if (!saved) {
    report_unsaved_startup(display, saved.error(),
                           "The shell sees the load saved last. Hit any key for the shell.");
  }
  set_colours(display, colour_roles::plain);
  clear_screen(display);
  display.console.run_shell();
  set_colours(display, colour_roles::body);
}
