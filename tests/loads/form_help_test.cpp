// F1 in the environment and load forms: the help page of the form's fields over the
// form, and the edit going on where it was, its text and cursor kept.
#include <gtest/gtest.h>

#include <cstring>

#include "loads/environment_editor.h"
#include "loads/form_test_support.h"
#include "loads/load_editor.h"

namespace {
using FormHelp = FormTest;

struct HelpCase {
  void (*edit)(Display& display, LoadSlot& load);
  const char* title;
  int row;  // a line of the page, from column 3
  const char* line;
  const char* (*first_field)(const LoadSlot& load);
  const char* typed_after;  // the first field after "12", F1, a key and "3"
};

TEST_F(FormHelp, F1ShowsTheFieldsAndReturnsToTheFieldBeingEdited) {
  const HelpCase cases[] = {
      {edit_environment, "ENVIRONMENT HELP SCREEN", 9,
       "Air Pressure       inches of mercury (inHg), 15.0 to 35.0: the pressure",
       [](const LoadSlot& l) { return l.text.altitude; }, "123  "},
      {edit_load, "LOAD/RIFLE HELP SCREEN", 12,
       "Barrel Length      inches, a whole number other than 0: your rifle's barrel",
       [](const LoadSlot& l) { return l.text.muzzle_velocity; }, "1230"},
  };
  for (const HelpCase& c : cases) {
    SCOPED_TRACE(c.title);
    use_sample_load();
    keyboard.shown.clear();
    type({keys::of_char('1'), keys::of_char('2'), keys::f1, keys::of_char('x'), keys::of_char('3'),
          keys::esc});
    c.edit(display, current_load);
    EXPECT_EQ(c.first_field(current_load), std::string(c.typed_after));

    const TextScreen& help = screen_showing(3, c.title);
    EXPECT_EQ(text_at(help, c.row, 3, static_cast<int>(std::strlen(c.line))), c.line);
    EXPECT_EQ(text_at(help, 25, 13, 53), " Hit any key to return to the field you were editing ");
    // Back on the form: the first row still active, "12" typed and the cursor after it.
    const TextScreen& back = screen_showing(7, "12", &help);
    EXPECT_EQ(active_row(back), 7);
    EXPECT_TRUE(back.cursor_visible);
    EXPECT_EQ(back.row, 7);
    EXPECT_EQ(back.column, 50);
  }
}
}  // namespace
