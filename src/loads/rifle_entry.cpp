// The rifle information entry screen: the fields typed one after the other, each
// starting blank, then the record appended to rifle.dbr.
#include "loads/rifle_entry.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <string>

#include "engine/load_state.h"
#include "engine/readings.h"
#include "loads/rifle_file.h"
#include "screen/colours.h"
#include "screen/field_editor.h"
#include "screen/problem_message.h"
#include "screen/screen_kit.h"
#include "text/code_page_437.h"

namespace {

// Fills one RifleRecord in memory through a form and hands it to append_rifle once the last field
// is left. Two tables drive the form: labels holds the fixed captions, entry_fields ties each
// place on the screen to a byte offset in the record. enter_rifle draws the form, zeroes the
// record and sets its cartridge before the editing starts, because no field of the form covers the
// cartridge and find_rifle matches on it. No key abandons the entry, so a record left blank is
// appended too.
struct Label {
  int row;
  int column;
  const char* text;
};

const Label labels[] = {
    {10, 5, "Enter Rifle Manufacturer:"},
    {11, 5, "Enter Rifle Model:"},
    {12, 5, "Enter Barrel Length:"},
    {13, 5, "Enter Rifle Serial No.:"},
    {14, 5, "Enter Scope Manufacturer:"},
    {15, 5, "Enter Scope Model:"},
    {17, 1, "Comments.... Enter up to 5 lines, hit <ENTER> to proceed to the next line"},
};

struct EntryField {
  int marker_row;
  int marker_column;
  int row;
  int column;
  int width;
  std::size_t offset;
};

// The rows stand in editing order, which need not be the order in the record: the barrel length is
// typed third but lies sixth. Each width must stay below the size of its slot (29 of 30, 2 of 3,
// 74 of 75) to leave room for the NUL.
const EntryField entry_fields[] = {
    {10, 31, 10, 36, rifle_text_width, offsetof(RifleRecord, rifle_maker)},
    {11, 31, 11, 36, rifle_text_width, offsetof(RifleRecord, rifle_model)},
    {12, 31, 12, 36, rifle_barrel_width, offsetof(RifleRecord, barrel_length)},
    {13, 31, 13, 36, rifle_text_width, offsetof(RifleRecord, serial_number)},
    {14, 31, 14, 36, rifle_text_width, offsetof(RifleRecord, scope_maker)},
    {15, 31, 15, 36, rifle_text_width, offsetof(RifleRecord, scope_model)},
    {19, 1, 19, 4, rifle_comment_width, offsetof(RifleRecord, comments[0])},
    {20, 1, 20, 4, rifle_comment_width, offsetof(RifleRecord, comments[1])},
    {21, 1, 21, 4, rifle_comment_width, offsetof(RifleRecord, comments[2])},
    {22, 1, 22, 4, rifle_comment_width, offsetof(RifleRecord, comments[3])},
    {23, 1, 23, 4, rifle_comment_width, offsetof(RifleRecord, comments[4])},
};

void draw_entry_screen(Display& display, const std::string& cartridge) {
  set_colours(display, colour_roles::body);
  clear_screen(display);
  draw_framed_lines(display, 2, {"RIFLE INFORMATION ENTRY SCREEN"});
  set_text_position(display, {7, 5});
  write_text(display, shown_text(cartridge));
  for (const Label& label : labels) {
    set_text_position(display, {label.row, label.column});
    write_text(display, label.text);
  }
  write_line(display, "Type new value, or <ENTER> to accept", 25, LineAlignment::from_left,
             colour_roles::caption);
}

// Nothing typed is refused; the key that ended the edit is given back.
EditEnd edit_entry_field(Display& display, RifleRecord& record, const EntryField& field) {
  set_text_position(display, {field.marker_row, field.marker_column});
  set_colours(display, colour_roles::field_mark);
  write_text(display, "->");
  // The slot itself is edited, so nothing is copied back. The offset counts bytes from the start
  // of the record: comments[2] lies at 183 + 2 * 75 = 333.
  char* buffer = reinterpret_cast<char*>(&record) + field.offset;
  EditEnd end = edit_field(display, buffer, {field.row, field.column}, field.width);
  set_text_position(display, {field.marker_row, field.marker_column});
  set_colours(display, colour_roles::body);
  write_text(display, "  ");
  return end;
}

// Up goes back a field (not above the first); every other key that ends a field
// moves on to the next, and the last one ends the entry.
void edit_entry_fields(Display& display, RifleRecord& record) {
  constexpr int count = static_cast<int>(std::size(entry_fields));
  for (int index = 0; index < count;) {
    EditEnd end = edit_entry_field(display, record, entry_fields[index]);
    // Up on field 0 gives max(-1, 0) = 0 and edits the first field again; any other end on field
    // 10 gives 11 and leaves the loop.
    index = end == EditEnd::up ? std::max(index - 1, 0) : index + 1;
  }
}
}  // namespace

void enter_rifle(Display& display, const std::string& cartridge) {
  draw_entry_screen(display, cartridge);
  flush_keyboard_but_paste(display);
  RifleRecord record{};
  // strncpy writes no NUL when the name fills the 29 bytes allowed; the zeroed record supplies it
  // in byte 30.
  std::strncpy(record.cartridge, cartridge.c_str(), sizeof record.cartridge - 1);
  edit_entry_fields(display, record);
  // A failure is only shown: nothing is returned, so the caller goes on alike either way.
  if (Result<> appended = append_rifle(record); !appended) {
    show_file_problem(display, "UNABLE TO SAVE THE RIFLE IN RIFLE.DBR", appended.error());
  }
  set_colours(display, colour_roles::body);
}
