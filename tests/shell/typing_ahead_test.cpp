// Keys typed into a form or prompt are all taken, in order, whether the terminal
// delivers them one at a time or many in one piece: the Enter that ends a field and
// the keys for the fields after it included. A key typed before a form is shown is
// still dropped.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "calculators/change_in_zero.h"
#include "calculators/charge_menu.h"
#include "calculators/free_recoil.h"
#include "calculators/group_calculator.h"
#include "calculators/target_lead.h"
#include "engine/load_state.h"
#include "loads/environment_editor.h"
#include "loads/load_database_screen.h"
#include "reports/table_file.h"
#include "screen/keys.h"
#include "screen/text_screen.h"
#include "support/test_folder.h"

namespace {

struct TypingCase {
  const char* screen;
  void (*run)(Display& display, Program& program);
  const char* before;  // keys for the screens before the form, one at a time
  const char* form;    // the keys typed into the form, "\r" Enter, "\x1b" Esc
  const char* after;   // keys for the screens after it, one at a time
  std::string (*result)(const Program& program, const ScriptedConsole& keyboard);
  const char* expected;
};

std::string shown_at(const ScriptedConsole& keyboard, int row, int column, int width) {
  return text_at(keyboard.shown.back(), row, column, width);
}

const TypingCase typing_cases[] = {
    {"environment editor",
     [](Display& display, Program& p) { edit_environment(display, p.working_load()); }, "",
     "5280\r40\r\x1b", "",
     [](const Program& p, const ScriptedConsole&) {
       const LoadImage& text = p.loads.slots[0].text;
       return std::string(text.altitude) + "|" + text.temperature;
     },
     "5280 |40 "},
    {"group shots, a refused coordinate among them",
     [](Display& display, Program&) { run_group_calculator(display); }, "", "02\r1\rx\r-1\r-1\r1\r",
     "r",
     [](const Program&, const ScriptedConsole& keyboard) { return shown_at(keyboard, 12, 3, 44); },
     "This group measures 2.828 inches on centers."},
    {"charge form count after a refusal",
     [](Display& display, Program&) { run_charge_calculator(display); }, "p", "x\r12\r", "\x1b",
     [](const Program&, const ScriptedConsole& keyboard) { return shown_at(keyboard, 5, 30, 10); },
     "12        "},
    {"table file name",
     [](Display& display, Program& p) {
       save_table_file(display, p.working_load(), p.table_file_name);
     },
     "", "results.txt\r", "",
     [](const Program& p, const ScriptedConsole&) { return std::string(p.table_file_name); },
     "results.txt "},
    {"target lead speed",
     [](Display& display, Program& p) { show_target_lead(display, p.working_load()); }, "", "25\r",
     "x",
     [](const Program&, const ScriptedConsole& keyboard) { return shown_at(keyboard, 7, 2, 51); },
     "Target moving across line of sight at 25 miles/hour"},
    {"change in zero",
     [](Display& display, Program& p) { show_change_in_zero(display, p.working_load()); }, "",
     "300\r2\r", "x",
     [](const Program&, const ScriptedConsole& keyboard) { return shown_at(keyboard, 11, 10, 59); },
     "For this change of 7.29 MOA, adjust your scope 15 clicks up"},
    {"free recoil weights",
     [](Display& display, Program& p) { show_free_recoil(display, p.working_load()); }, "",
     "50\r8\r", "x",
     [](const Program&, const ScriptedConsole& keyboard) { return shown_at(keyboard, 10, 7, 65); },
     " Free Recoil of this Rifle/load combination is 17.5 foot/pounds. "},
    {"database name",
     [](Display& display, Program& p) { run_load_database(display, p.working_load()); }, "",
     "loads   \r", "x",
     [](const Program&, const ScriptedConsole& keyboard) { return shown_at(keyboard, 25, 22, 36); },
     "Current file: - LOADS.DTA  0 Records"},
};

class TypingAhead : public ScreenTest {
 protected:
  TypingAhead() { use_sample_load(); }
  TemporaryFolder folder;
};

TEST_F(TypingAhead, EveryKeyTypedIntoAFormIsTakenHoweverTheKeysArrive) {
  for (bool in_one_piece : {true, false}) {
    for (const TypingCase& c : typing_cases) {
      SCOPED_TRACE(std::string(c.screen) + (in_one_piece ? ", in one piece" : ", key by key"));
      ScriptedConsole typist;
      Display typed_on{typist};
      use_sample_load();
      std::strcpy(table_file_name, "default.log ");
      // Typed for the screen before: dropped when the form is shown.
      if (c.before[0] == '\0') typist.type_ahead(keys::of_char('7'));
      typist.type_text(c.before);
      if (in_one_piece) {
        typist.type_text_together(c.form);
      } else {
        typist.type_text(c.form);
      }
      typist.type_text(c.after);
      try {
        c.run(typed_on, program);
      } catch (const ScriptExhausted&) {
        ADD_FAILURE() << "the screen waited for more keys";
      }
      EXPECT_EQ(c.result(program, typist), c.expected);
      EXPECT_EQ(typist.keys_left(), 0u);
    }
  }
}

}  // namespace
