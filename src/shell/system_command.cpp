// System: hands the terminal to an interactive command shell until it exits.
#include "shell/system_command.h"

#include "screen/console.h"
#include "screen/screen_kit.h"

void run_system_command() {
  set_background(0);
  set_text_colour(7);
  clear_screen();
  console().run_shell();
  set_background(1);
  set_text_colour(15);
}
