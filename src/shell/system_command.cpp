// System: hands the terminal to an interactive command shell until it exits.
#include "shell/system_command.h"

#include "screen/console.h"
#include "screen/screen_kit.h"

void run_system_command(Display& display) {
  set_background(display, 0);
  set_text_colour(display, 7);
  clear_screen(display);
  display.console.run_shell();
  set_background(display, 1);
  set_text_colour(display, 15);
}
