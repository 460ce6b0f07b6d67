// System: hands the terminal to an interactive command shell until it exits.
#include "shell/system_command.h"

#include "screen/console.h"
#include "screen/screen_kit.h"

void run_system_command(Display& display) {
  set_colours(display, colour_roles::plain);
  clear_screen(display);
  display.console.run_shell();
  set_colours(display, colour_roles::body);
}
