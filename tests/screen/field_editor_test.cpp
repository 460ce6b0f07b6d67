// The field editor: its keys in both modes, the reports and the bell.
#include "screen/field_editor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "screen/keys.h"
#include "screen/screen_kit.h"
#include "screen/text_screen.h"
#include "support/recorded_screen.h"
#include "support/test_folder.h"

namespace {
class FieldEditor : public ScreenTest {
 protected:
  // Runs one edit at row 5, column 10 and returns the whole field, trailing blanks included; how
  // it ended is left in the member ended. The keys have to finish with one that ends an edit, such
  // as Enter.
  std::string edit(const char* initial, int cells, std::vector<uint16_t> keys_typed,
                   bool insert = false) {
    // The extra byte holds the terminator: with 3 cells, "abc" fills bytes 0 to 2, strncpy adds no
    // terminator, and byte 3 is still the 0 set here. The check after the edit shows that it was
    // not written over.
    std::vector<char> buffer(static_cast<std::size_t>(cells) + 1, '\0');
    std::strncpy(buffer.data(), initial, static_cast<std::size_t>(cells));
    if (insert) keyboard.type(keys::insert);  // every edit starts overwriting
    for (uint16_t key : keys_typed) keyboard.type(key);
    ended = edit_field(display, buffer.data(), {5, 10}, cells);
    EXPECT_EQ(buffer[static_cast<std::size_t>(cells)], '\0');
    return buffer.data();
  }
  EditEnd ended = EditEnd::enter;
};

uint16_t k(char c) {
  return keys::of_char(c);
}

struct EditCase {
  const char* name;
  const char* initial;
  int cells;
  bool insert;
  std::vector<uint16_t> keys;
  const char* result;
  int bells;
};

TEST_F(FieldEditor, KeysActAsTheirTableSays) {
  using namespace keys;
  // Typing in the last cell carries the cursor one past it, where a further character rings, but
  // Right stops on the last cell: in "abc", x goes to cell 0, three Rights reach cell 2 and y
  // lands there, giving "xby". In insert mode the bell rings when text would be pushed out of the
  // last cell, so "ab " takes the x and "abc" does not.
  const EditCase cases[] = {
      {"enter keeps text", "200", 3, false, {enter}, "200", 0},
      {"pads with blanks", "30", 4, false, {enter}, "30  ", 0},
      {"overwrite stops at end", "", 3, false, {k('1'), k('2'), k('3'), k('4'), enter}, "123", 1},
      {"insert into full field rings", "abc", 3, true, {k('x'), enter}, "abc", 1},
      {"insert shifts right", "ab ", 3, true, {k('x'), enter}, "xab", 0},
      {"backspace at 0 does nothing", "abc", 3, false, {backspace, enter}, "abc", 0},
      {"left at 0, right at last",
       "abc",
       3,
       false,
       {left, k('x'), right, right, right, k('y'), enter},
       "xby",
       0},
      {"backspace overwrite blanks", "abc", 3, false, {end, backspace, enter}, "a c", 0},
      {"backspace insert closes gap", "abc", 3, true, {right, backspace, enter}, "bc ", 0},
      {"delete closes gap", "abcd", 4, false, {right, del, enter}, "acd ", 0},
      {"delete past last cell", "", 2, false, {k('a'), k('b'), del, enter}, "ab", 0},
      {"home returns to 0", "abc", 3, false, {right, right, home, k('z'), enter}, "zbc", 0},
      {"end after last text", "ab   ", 5, false, {end, k('c'), enter}, "abc  ", 0},
      {"end of blank field is 1", "     ", 5, false, {end, k('c'), enter}, " c   ", 0},
      {"end of full field is last", "abcde", 5, false, {end, k('x'), enter}, "abcdx", 0},
      {"tab overwrite to stop", "", 12, false, {tab, k('x'), enter}, "        x   ", 0},
      {"tab limited to last cell", "", 5, false, {tab, k('x'), enter}, "    x", 0},
      {"shift tab from 12 to 8",
       "",
       12,
       false,
       {tab, right, right, right, right, shift_tab, k('q'), enter},
       "        q   ",
       0},
      {"insert toggles", "abc ", 4, false, {insert, k('x'), enter}, "xabc", 0},
      {"typing past end then bell", "", 2, false, {k('a'), k('b'), k('c'), enter}, "ab", 1},
      {"tab in text expands", "a\tb", 10, false, {enter}, "a       b ", 0},
      {"unprintable key ignored", "ab", 2, false, {keys::function_key(5), enter}, "ab", 0},
      {"ctrl u clears the field",
       ".418",
       4,
       false,
       {end, ctrl_u, k('.'), k('6'), k('1'), enter},
       ".61 ",
       0},
      {"ctrl k clears to the end",
       ".418",
       4,
       false,
       {right, right, ctrl_k, k('5'), enter},
       ".45 ",
       0},
      {"ctrl k past the last cell", "ab", 2, false, {k('x'), k('y'), ctrl_k, enter}, "xy", 0},
  };
  for (const EditCase& c : cases) {
    keyboard.bells = 0;
    EXPECT_EQ(edit(c.initial, c.cells, c.keys, c.insert), c.result) << c.name;
    EXPECT_EQ(keyboard.bells, c.bells) << c.name;
  }
}

TEST_F(FieldEditor, ShiftTabGoesBackToThePreviousStop) {
  using namespace keys;
  // Cursor at 5 -> 0; at 8 -> 0; at 0 stays.
  EXPECT_EQ(edit("", 12, {right, right, right, right, right, shift_tab, k('a'), enter}),
            "a           ");
  EXPECT_EQ(edit("", 12, {tab, shift_tab, k('b'), enter}), "b           ");
  EXPECT_EQ(edit("", 12, {shift_tab, k('c'), enter}), "c           ");
}

TEST_F(FieldEditor, TellsWhichKeyEndedTheEditAndKeepsWhatWasTyped) {
  // Even Esc leaves the 7 in the buffer: the editor does not put the old text back, so a caller
  // that wants it must keep a copy.
  EXPECT_EQ(edit("50 ", 3, {k('7'), keys::esc}), "70 ");
  EXPECT_EQ(ended, EditEnd::esc);
  EXPECT_EQ(edit("50 ", 3, {k('8'), keys::enter}), "80 ");
  EXPECT_EQ(ended, EditEnd::enter);
  EXPECT_EQ(edit("50 ", 3, {k('1'), keys::up}), "10 ");
  EXPECT_EQ(ended, EditEnd::up);
  EXPECT_EQ(edit("50 ", 3, {k('2'), keys::down}), "20 ");
  EXPECT_EQ(ended, EditEnd::down);
  // A form keeps the keys that ended its edits until it forgets them.
  EndingKeys keys_of_form;
  // Each note adds to the earlier ones: the Up noted last does not clear the Esc noted first.
  for (EditEnd end : {EditEnd::esc, EditEnd::enter, EditEnd::up}) keys_of_form.note(end);
  EXPECT_TRUE(keys_of_form.esc);
  EXPECT_TRUE(keys_of_form.up);
  EXPECT_FALSE(keys_of_form.down);
}

TEST_F(FieldEditor, WritesTheFieldOnScreenInTheColoursAlreadyThere) {
  // The cells are painted yellow on black and the current colours then changed to white on blue,
  // so that the two can be told apart after the edit.
  set_colours(display, ColourPair{yellow, black});
  set_text_position(display, {5, 10});
  write_text(display, "    ");
  set_colours(display, ColourPair{white, blue});
  edit("ab", 4, {keys::end, k('c'), keys::enter});
  EXPECT_EQ(text_on(display.screen, 5, 10, 4), "abc ");
  // End puts the cursor on cell 2, so the c lands in column 10 + 2 = 12, still on the black that
  // was there.
  EXPECT_EQ(screen_cell(display.screen, 5, 12).background, 0);
  EXPECT_FALSE(display.screen.cursor_visible);
}

// Keys that arrive together are all taken in order, those typed before the edit
// began included; the edit ends at the Enter and leaves the keys after it waiting.
TEST_F(FieldEditor, TakesEveryKeyThatArrivesAndNoneAfterTheEnter) {
  char buffer[6] = "0    ";
  // The 5 typed ahead overwrites the 0 in the field, and 2, 8 and 0 follow it. The \r is the
  // Enter, so the last 4 and 0 stay queued and read_key has to give the 4 first.
  keyboard.type_ahead(k('5'));
  keyboard.type_text_together("280\r40");
  edit_field(display, buffer, {5, 10}, 5);
  EXPECT_STREQ(buffer, "5280 ");
  EXPECT_EQ(keyboard.keys_left(), 2u);
  EXPECT_EQ(read_key(display), k('4'));
}
}  // namespace

namespace {
TEST_F(FieldEditor, StoredPcBytesShowAsThePcCharactersAndStayAsTheyWere) {
  const char initial[] = "Caf\x82\x0A\x0A";
  using namespace keys;
  // Four Rights reach cell 4, the first 0A; Del removes it and the second moves into its place,
  // leaving one 0A and three blanks in the 8 cells. The buffer keeps the PC bytes, and only the
  // screen gets é for 82 and ◙ for 0A.
  EXPECT_EQ(edit(initial, 8, {right, right, right, right, del, enter}), "Caf\x82\x0A   ");
  // The first screen kept is from before any key was taken, so both ◙ are still there.
  const TextScreen& first = keyboard.shown.front();
  EXPECT_EQ(text_at(first, 5, 10, 8), "Café◙◙  ");
  EXPECT_EQ(text_on(display.screen, 5, 10, 8), "Café◙   ");
  EXPECT_EQ(screen_cell(display.screen, 6, 10).character, U' ') << "no line was ended";
}
}  // namespace
