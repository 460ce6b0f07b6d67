// The field editor: one line of fixed cells edited in place, overwrite or insert.
#include "screen/field_editor.h"

#include <cstring>
#include <optional>
#include <string>

#include "screen/help_page.h"
#include "screen/keys.h"
#include "screen/screen_kit.h"
#include "text/code_page_437.h"

namespace {
constexpr int tab_width = 8;

struct Field {
  std::string cells;  // exactly n characters
  ScreenPoint start;
  int cursor;  // 0..n
  bool insert_mode;

  int length() const { return static_cast<int>(cells.size()); }
};

void place_cursor(Display& display, const Field& f) {
  show_cursor(display, {f.start.row, f.start.column + f.cursor},
              f.insert_mode ? CursorShape::block : CursorShape::underline);
}

// Rewrites the field from the cursor's cell to its end, with the cursor hidden.
void redraw_from_cursor(Display& display, const Field& f) {
  hide_cursor(display);
  if (f.cursor < f.length()) {
    set_text_position(display, {f.start.row, f.start.column + f.cursor});
    write_characters_only(
        display, shown_text(std::string_view(f.cells).substr(static_cast<std::size_t>(f.cursor))));
  }
  place_cursor(display, f);
}

std::string initial_cells(const char* buffer, int n) {
  std::string cells;
  for (int i = 0; i < n && buffer[i] != '\0' && static_cast<int>(cells.size()) < n; ++i) {
    if (buffer[i] == '\t') {
      do {
        cells += ' ';
      } while (static_cast<int>(cells.size()) % tab_width != 0 &&
               static_cast<int>(cells.size()) < n);
    } else {
      cells += buffer[i];
    }
  }
  return cells;
}

void remove_cell(Field& f, int at) {
  f.cells.erase(static_cast<std::size_t>(at), 1);
  f.cells += ' ';
}

bool room_for_a_character(const Field& f) {
  int n = f.length();
  return f.cursor < n && !(f.insert_mode && f.cells[static_cast<std::size_t>(n - 1)] != ' ');
}

void type_character(Display& display, Field& f, char c) {
  int n = f.length();
  if (f.cursor == n) {
    ring_bell(display);
    return;
  }
  if (c < 32 || c > 126) return;
  if (f.insert_mode) {
    if (!room_for_a_character(f)) {
      ring_bell(display);
      return;
    }
    f.cells.insert(static_cast<std::size_t>(f.cursor), 1, c);
    f.cells.pop_back();
  } else {
    f.cells[static_cast<std::size_t>(f.cursor)] = c;
  }
  redraw_from_cursor(display, f);
  ++f.cursor;
  place_cursor(display, f);
}

void backspace(Display& display, Field& f) {
  if (f.cursor == 0) return;
  --f.cursor;
  if (f.insert_mode) {
    remove_cell(f, f.cursor);
  } else {
    f.cells[static_cast<std::size_t>(f.cursor)] = ' ';
  }
  redraw_from_cursor(display, f);
}

// With the cursor past the last cell there is nothing under it; Delete then
// removes nothing.
void delete_character(Display& display, Field& f) {
  if (f.cursor >= f.length()) return;
  remove_cell(f, f.cursor);
  redraw_from_cursor(display, f);
}

void move_to_end(Field& f) {
  int last = f.length() - 1;
  int i = last;
  while (i > 0 && f.cells[static_cast<std::size_t>(i)] == ' ') --i;
  f.cursor = i == last ? last : i + 1;
}

// Insert mode opens blank cells up to the next tab stop (at most n - 2 of them),
// pushing the rest of the field right; characters pushed past the end are lost.
void tab_forward(Display& display, Field& f) {
  int n = f.length();
  int stop = (f.cursor / tab_width + 1) * tab_width;
  if (!f.insert_mode) {
    f.cursor = stop < n - 1 ? stop : n - 1;
    return;
  }
  int distance = stop - f.cursor;
  if (distance > n - 2) distance = n - 2;
  if (distance <= 0 || f.cursor >= n) return;
  f.cells.insert(static_cast<std::size_t>(f.cursor), static_cast<std::size_t>(distance), ' ');
  f.cells.resize(static_cast<std::size_t>(n));
  redraw_from_cursor(display, f);
  f.cursor += distance;
  if (f.cursor > n) f.cursor = n;
}

// Blanks the cells from the cursor to the end of the field.
void clear_to_end(Display& display, Field& f) {
  for (int i = f.cursor; i < f.length(); ++i) f.cells[static_cast<std::size_t>(i)] = ' ';
  redraw_from_cursor(display, f);
}

void clear_field(Display& display, Field& f) {
  f.cursor = 0;
  clear_to_end(display, f);
}

void tab_back(Field& f) {
  int stop = f.cursor % tab_width == 0 ? f.cursor - tab_width : f.cursor / tab_width * tab_width;
  f.cursor = stop < 0 ? 0 : stop;
}

// The edit an ending key ends, or nothing for a key that edits.
std::optional<EditEnd> ending_of(uint16_t key) {
  switch (key) {
    case keys::enter:
      return EditEnd::enter;
    case keys::esc:
      return EditEnd::esc;
    case keys::up:
      return EditEnd::up;
    case keys::down:
      return EditEnd::down;
    default:
      return std::nullopt;
  }
}

// The page covers the form while it shows; the form, the field and its cursor come
// back as they were. A paste meanwhile is no text for the field.
void show_field_help(Display& display, const HelpPage& help) {
  TextScreen form = display.screen;
  take_pastes(display, false);
  show_help(display, help);
  take_pastes(display, true);
  display.screen = form;
}

// Acts on one key that does not end the edit.
void handle_key(Display& display, Field& f, uint16_t key) {
  switch (key) {
    case keys::home:
      f.cursor = 0;
      break;
    case keys::end:
      move_to_end(f);
      break;
    case keys::left:
      if (f.cursor > 0) --f.cursor;
      break;
    case keys::right:
      if (f.cursor < f.length() - 1) ++f.cursor;
      break;
    case keys::backspace:
      backspace(display, f);
      break;
    case keys::del:
      delete_character(display, f);
      break;
    case keys::insert:
      f.insert_mode = !f.insert_mode;
      break;
    case keys::tab:
      tab_forward(display, f);
      break;
    case keys::shift_tab:
      tab_back(f);
      break;
    case keys::ctrl_k:
      clear_to_end(display, f);
      break;
    case keys::ctrl_u:
      clear_field(display, f);
      break;
    default:
      type_character(display, f, static_cast<char>(key & 0xFF));
      return;
  }
  place_cursor(display, f);
}
}  // namespace

EditEnd edit_field(Display& display, char* buffer, ScreenPoint place, int cells,
                   const HelpPage* help) {
  Field f{initial_cells(buffer, cells), place, 0, false};
  hide_cursor(display);
  set_text_position(display, place);
  write_characters_only(display, shown_text(f.cells));
  f.cells.resize(static_cast<std::size_t>(cells), ' ');
  place_cursor(display, f);
  take_pastes(display, true);
  std::optional<EditEnd> end;
  while (!end) {
    bool pasted = false;
    uint16_t key = read_field_key(display, pasted);
    if (pasted && !room_for_a_character(f)) {
      // What does not fit is dropped, with one bell for the whole paste.
      ring_bell(display);
      drop_rest_of_paste(display);
      continue;
    }
    if (key == keys::f1 && help != nullptr) {
      show_field_help(display, *help);
      continue;
    }
    end = ending_of(key);
    if (!end) handle_key(display, f, key);
  }
  take_pastes(display, false);
  hide_cursor(display);
  std::memcpy(buffer, f.cells.data(), static_cast<std::size_t>(cells));
  buffer[cells] = '\0';
  return *end;
}
