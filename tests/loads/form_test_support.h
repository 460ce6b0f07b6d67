// Support for the load form tests: a scripted console that keeps the screen as it
// stood each time the program waited for a key, and readings of those screens.
#pragma once

#include <string>
#include <vector>

#include "engine/load_state.h"
#include "screen/keys.h"
#include "screen/text_screen.h"
#include "support/test_folder.h"

class RecordingConsole : public ScriptedConsole {
 public:
  uint16_t read_key() override {
    if (!key_waiting()) seen.push_back(the_screen);
    return ScriptedConsole::read_key();
  }
  // The screen each time the program waited for a key (keys already waiting, which a
  // keyboard flush drops, are not waited for).
  std::vector<TextScreen> seen;
};

// The characters of a recorded screen (box and block characters read as '#').
inline std::string text_at(const TextScreen& screen, int row, int column, int count) {
  std::string text;
  for (int c = column; c < column + count; ++c) {
    char32_t character = screen.cells[row - 1][c - 1].character;
    text += character < 0x80 ? static_cast<char>(character) : '#';
  }
  return text;
}

inline const Cell& cell_at(const TextScreen& screen, int row, int column) {
  return screen.cells[row - 1][column - 1];
}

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
  return "#" + std::string(start - 12, ' ') + title +
         std::string(67 - start - title.size() + 1, ' ') + "#";
}

// A form test: the sample load in the working load, a recording console in use.
class FormTest : public ScreenTest {
 protected:
  FormTest() {
    use_console(keys);
    use_sample_load();
  }
  void type(const std::vector<uint16_t>& typed) {
    for (uint16_t key : typed) keys.type(key);
  }
  void type(uint16_t key) { keys.type(key); }
  // The screen when the program waited for its n-th key (counted from 0).
  const TextScreen& before_key(std::size_t n) {
    EXPECT_LT(n, keys.seen.size());
    return keys.seen.at(n);
  }
  const TextScreen& before_last_key() { return keys.seen.back(); }

  RecordingConsole keys;
};
