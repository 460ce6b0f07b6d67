// The program's state put back as a fresh start has it.
#include "support/fresh_program.h"

#include "screen/field_editor.h"
#include "screen/screen_kit.h"
#include "screen/text_screen.h"

void reset_program(Display& display, Program& program) {
  display.screen = TextScreen{};
  program = Program{};
  flush_keyboard(display);
}
