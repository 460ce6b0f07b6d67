// Support for the load form tests: the screens the program waited on read as form
// rows, and keys that type a form's values.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/load_state.h"
#include "screen/keys.h"
#include "screen/text_screen.h"
#include "support/recorded_screen.h"
#include "support/test_folder.h"

// The screen row whose field is active (its blinking marker shown, or the ERROR that
// the environment form writes over it), or 0.
inline int active_row(const TextScreen& screen) {
  for (int row = 7; row <= 15; ++row) {
    bool blinking = cell_at(screen, row, 55).colour == 30;
    if (blinking && (text_at(screen, row, 55, 2) == "<-" || text_at(screen, row, 55, 5) == "ERROR"))
      return row;
    if (text_at(screen, row, 45, 2) == "->" && cell_at(screen, row, 45).colour == 30) return row;
  }
  return 0;
}

// A text padded with blanks to a field's characters, as the field editor leaves it.
inline std::string padded(const std::string& text, int characters) {
  return text + std::string(static_cast<std::size_t>(characters) - text.size(), ' ');
}

// Keys that type a value over a whole field.
inline std::vector<uint16_t> typed_over(const std::string& text, int characters) {
  std::vector<uint16_t> typed;
  for (char c : padded(text, characters)) typed.push_back(keys::of_char(c));
  return typed;
}

// A row of a form as it reads from column 1: the label at column 5, the value at 48.
inline std::string form_line(const std::string& label, const std::string& value) {
  return std::string(4, ' ') + label + std::string(43 - label.size(), ' ') + value;
}

// The title box row of a form: the title centred between the box's sides.
inline std::string title_line(const std::string& title) {
  std::size_t start = (80 - title.size()) / 2;
  return "│" + std::string(start - 12, ' ') + title +
         std::string(67 - start - title.size() + 1, ' ') + "│";
}

// What the value tests of a form need: its editor, the characters of each row's
// field, a value each row takes, and how a refused value is marked.
struct FormRows {
  void (*edit)(Display& display, LoadSlot& load);
  std::span<const int> field_characters;
  std::span<const char* const> corrections;  // typed over a refused value, taken
  std::string (*text_of_row)(const LoadSlot& load, int index);
  const char* refusal;  // from column 55 beside a refused value
  int blinking_column;  // where the blinking ERROR starts
  bool left_on_screen;  // the form stays on the screen when the editor ends
};

struct ValueCase {
  int index;  // row of the form, from 0
  const char* typed;
  bool accepted;
};

// A form test: the sample load in the working load.
class FormTest : public ScreenTest {
 protected:
  FormTest() { use_sample_load(); }
  void type(const std::vector<uint16_t>& typed) {
    for (uint16_t key : typed) keyboard.type(key);
  }
  void type(uint16_t key) { keyboard.type(key); }
  // The first screen that shows the text on the row, or on which the row is active.
  const TextScreen& screen_showing(int row, const std::string& text,
                                   const TextScreen* after = nullptr) {
    return keyboard.first_screen_showing(row, text, after);
  }
  const TextScreen& screen_with_active_row(int row, const TextScreen* after = nullptr) {
    return keyboard.first_screen([row](const TextScreen& s) { return active_row(s) == row; },
                                 after);
  }
  const TextScreen& before_last_key() { return keyboard.shown.back(); }

  // Each case types its value over its row and ends it with Esc, then a correction
  // and Enter follow. An accepted value ends the form at the Esc; a refused one is
  // marked while the correction is typed, and the correction is taken.
  void check_values_of_each_row(const FormRows& form, std::span<const ValueCase> cases) {
    for (const ValueCase& c : cases) {
      SCOPED_TRACE(std::to_string(c.index) + " '" + c.typed + "'");
      use_sample_load();
      keyboard.shown.clear();
      int characters = form.field_characters[static_cast<std::size_t>(c.index)];
      const char* correction_text = form.corrections[static_cast<std::size_t>(c.index)];
      for (int i = 0; i < c.index; ++i) type(keys::down);
      type(typed_over(c.typed, characters));
      type(keys::esc);
      std::vector<uint16_t> correction = typed_over(correction_text, characters);
      type(correction);
      type(keys::enter);
      form.edit(display, current_load);
      int row = 7 + c.index;
      if (c.accepted) {
        EXPECT_EQ(keyboard.keys_left(), correction.size() + 1);
        EXPECT_EQ(form.text_of_row(current_load, c.index), padded(c.typed, characters));
        while (keyboard.keys_left() > 0) keyboard.read_key();
      } else {
        EXPECT_EQ(keyboard.keys_left(), 0u);
        EXPECT_EQ(form.text_of_row(current_load, c.index), padded(correction_text, characters));
        const TextScreen& refused = screen_showing(row, form.refusal);
        std::string refusal = form.refusal;
        EXPECT_EQ(text_at(refused, row, 55, static_cast<int>(refusal.size())), refusal);
        EXPECT_EQ(cell_at(refused, row, form.blinking_column).colour, 30);
        EXPECT_EQ(text_at(refused, row, 48, characters), padded(c.typed, characters));
        EXPECT_EQ(cell_at(refused, row, 48).colour, 7);
        EXPECT_EQ(cell_at(refused, row, 48).background, 0);
      }
      if (form.left_on_screen) {
        // Accepted at last: marker and ERROR gone, the value yellow on blue.
        EXPECT_EQ(text_on(display.screen, row, 53, 12), std::string(12, ' '));
        EXPECT_EQ(screen_cell(display.screen, row, 48).colour, 14);
        EXPECT_EQ(screen_cell(display.screen, row, 48).background, 1);
      }
    }
  }
};
