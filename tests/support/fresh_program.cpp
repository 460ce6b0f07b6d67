// The program's state put back as a fresh start has it.
#include "support/fresh_program.h"

#include <cstring>

#include "engine/load_state.h"
#include "loads/database_file_choice.h"
#include "reports/table_file.h"
#include "screen/field_editor.h"
#include "screen/screen_kit.h"
#include "screen/text_screen.h"

void reset_program() {
  the_screen = TextScreen{};
  load_slots[0] = LoadSlot{};
  load_slots[1] = LoadSlot{};
  slot_select = 0;
  clear_reports();
  reset_database_name();
  std::strcpy(table_file_name, "default.log ");
  flush_keyboard();
}
