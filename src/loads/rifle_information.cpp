// The Rifle command: searches rifle.dbr for the working load's cartridge, shows
// the record it finds (and prints it on request) or offers to enter one.
#include "loads/rifle_information.h"

#include <cstddef>
#include <string>

#include "engine/load_state.h"
#include "engine/readings.h"
#include "loads/rifle_entry.h"
#include "loads/rifle_file.h"
#include "screen/colours.h"
#include "screen/printer.h"
#include "screen/problem_message.h"
#include "screen/report_screen.h"
#include "screen/screen_kit.h"
#include "text/code_page_437.h"

namespace {
// Looks up the load's rifle and branches on the outcome: a found record is viewed and can be
// printed, a missing file is created if the user agrees, and a search without a match leads to the
// entry screen. show_rifle_information makes these decisions and the other functions each handle
// one screen or one piece of text. The screen and the printed report have separate tables over the
// same RifleRecord, so a field added to one does not appear in the other.
constexpr int label_column = 5, value_column = 35;

struct ShownField {
  int row;
  const char* label;
  std::size_t offset;
  std::size_t bytes;
};

// Offset and size go together: the size is that of the whole slot, which stops the reading of a
// text at its end. The serial number is shown before the barrel length although it lies after it
// in the record.
const ShownField view_rows[] = {
    {7, "Cartridge:", offsetof(RifleRecord, cartridge), sizeof(RifleRecord::cartridge)},
    {9, "Rifle Manufacturer:", offsetof(RifleRecord, rifle_maker),
     sizeof(RifleRecord::rifle_maker)},
    {10, "Rifle Model:", offsetof(RifleRecord, rifle_model), sizeof(RifleRecord::rifle_model)},
    {11, "Rifle Serial No.", offsetof(RifleRecord, serial_number),
     sizeof(RifleRecord::serial_number)},
    {12, "Barrel Length:", offsetof(RifleRecord, barrel_length),
     sizeof(RifleRecord::barrel_length)},
    {13, "Scope Manufacturer:", offsetof(RifleRecord, scope_maker),
     sizeof(RifleRecord::scope_maker)},
    {14, "Scope Model:", offsetof(RifleRecord, scope_model), sizeof(RifleRecord::scope_model)},
};
constexpr int comments_label_row = 16, first_comment_row = 18;

// The format takes exactly one %s, the field's text, and carries its own line ends, so a blank
// line after an item is part of its row in the table.
struct PrintedField {
  const char* format;
  std::size_t offset;
  std::size_t bytes;
};

const char* const print_title = "RIFLE INFORMATION\n\n\r";
const PrintedField print_lines[] = {
    {"Cartridge:            %s\n\n\r", offsetof(RifleRecord, cartridge),
     sizeof(RifleRecord::cartridge)},
    {"Rifle Manufacturer:   %s\n\r", offsetof(RifleRecord, rifle_maker),
     sizeof(RifleRecord::rifle_maker)},
    {"Rifle Model:          %s\n\r", offsetof(RifleRecord, rifle_model),
     sizeof(RifleRecord::rifle_model)},
    {"Serial Number:        %s\n\r", offsetof(RifleRecord, serial_number),
     sizeof(RifleRecord::serial_number)},
    {"Barrel Length:        %s\n\n\r", offsetof(RifleRecord, barrel_length),
     sizeof(RifleRecord::barrel_length)},
    {"Scope Manufacturer:   %s\n\r", offsetof(RifleRecord, scope_maker),
     sizeof(RifleRecord::scope_maker)},
    {"Scope Model:          %s\n\n\r", offsetof(RifleRecord, scope_model),
     sizeof(RifleRecord::scope_model)},
};
const char* const print_comments_heading = " COMMENTS\n\n\r";
// The comment lines are joined by line ends; none follows the last.
const char* const print_comment_separator = "\n\r";

// Going through rifle_text bounds the text by its slot; a field without a NUL would otherwise run
// on into the next one.
std::string field_of(const RifleRecord& record, std::size_t offset, std::size_t bytes) {
  return shown_text(rifle_text(reinterpret_cast<const char*>(&record) + offset, bytes));
}

std::string comment_of(const RifleRecord& record, int line) {
  return shown_text(record.comments[line]);
}

// A framed question on a cleared screen; only Y or y answers yes.
bool answered_yes(Display& display) {
  set_colours(display, colour_roles::body);
  // Keys pressed before the question was drawn are dropped, so that they cannot answer it.
  flush_keyboard(display);
  // Only the low byte is compared, and anything but the two letters, Esc included, counts as no.
  int key = read_key(display) & 0xFF;
  return key == 'Y' || key == 'y';
}

bool agree_to_create_file(Display& display) {
  set_colours(display, colour_roles::body);
  clear_screen(display);
  draw_framed_lines(display, 12, {"RIFLE.DBR not found... Create (Y/N)?"});
  return answered_yes(display);
}

bool agree_to_enter_rifle(Display& display) {
  set_colours(display, colour_roles::body);
  clear_screen(display);
  draw_framed_lines(
      display, 12,
      {"There is no current rifle defined for this load...\n", "Do you wish to enter one?"});
  write_at(display, {20, 30}, "<<Yes>>", colour_roles::key_choice);
  write_at(display, {20, 45}, "<<No>>", colour_roles::key_choice);
  // The letter is written again over the choice in its own colour: "<<Yes>>" starts at column 30,
  // so its Y stands at 32, and the N of "<<No>>" at 45 + 2 = 47. Moving a choice means moving its
  // letter too.
  write_at(display, {20, 32}, "Y", colour_roles::key_letter);
  write_at(display, {20, 47}, "N", colour_roles::key_letter);
  set_colours(display, colour_roles::key_choice);
  return answered_yes(display);
}

// Builds the whole report as one string, so print_report is called once per rifle. The five
// comments are included even when blank, which keeps the number of lines the same for each record.
std::string rifle_report(const RifleRecord& record) {
  std::string text = print_title;
  for (const PrintedField& line : print_lines) {
    text += format_text(line.format, field_of(record, line.offset, line.bytes));
  }
  text += print_comments_heading;
  for (int line = 0; line < 5; ++line) {
    if (line > 0) text += print_comment_separator;
    text += comment_of(record, line);
  }
  return text;
}

void print_rifle(Display& display, const RifleRecord& record, int key) {
  // Any result but 0 ends the printing before the box is drawn or the report built.
  if (check_printer(display, key, 24, LineAlignment::centred) != 0) return;
  show_printing_box(display, 12);
  print_report(display, rifle_report(record));
  set_colours(display, colour_roles::body);
}

// Draws the record once and waits for a single key: P prints from the record already in memory,
// any other key just leaves. There is no loop, so the view also ends after printing.
void view_rifle(Display& display, const RifleRecord& record) {
  set_colours(display, colour_roles::body);
  clear_screen(display);
  draw_framed_lines(display, 2, {"SELECTED RIFLE INFORMATION"});
  for (const ShownField& shown : view_rows) {
    write_at(display, {shown.row, label_column}, shown.label, colour_roles::body);
    write_at(display, {shown.row, value_column}, field_of(record, shown.offset, shown.bytes),
             colour_roles::highlight);
  }
  write_at(display, {comments_label_row, label_column}, "COMMENTS...", colour_roles::body);
  for (int line = 0; line < 5; ++line) {
    write_at(display, {first_comment_row + line, label_column}, comment_of(record, line),
             colour_roles::highlight);
  }
  show_print_choice(display);
  flush_keyboard(display);
  int key = read_key(display) & 0xFF;
  if (key == 'P' || key == 'p') print_rifle(display, record, key);
}

// A search through a large rifle.dbr that is not in memory takes a while: past a tenth
// of a second the screen says why the program waits.
constexpr long long stand_by_milliseconds = 100;

// The clock is looked at only when find_rifle calls back, after a piece of the file without a
// match. If pieces end at 40, 90 and 130 milliseconds, the box appears at 130 and later calls do
// nothing. The lambda may hold references to the locals because find_rifle uses it only while it
// runs.
Result<RifleSearch> find_rifle_standing_by(Display& display, const std::string& cartridge) {
  long long started = clock_milliseconds(display);
  bool standing_by = false;
  return find_rifle(cartridge.c_str(), [&] {
    if (standing_by || clock_milliseconds(display) - started < stand_by_milliseconds) return;
    standing_by = true;
    clear_screen(display);
    draw_framed_lines(display, 12, {"STAND BY....  SEARCHING!"});
    // The search goes on as soon as the callback returns, so the box has to be sent out here to be
    // seen during the wait.
    present_now(display);
  });
}
}  // namespace

void show_rifle_information(Display& display, const LoadSlot& load) {
  set_colours(display, colour_roles::body);
  // The same string serves the search and the entry, so a rifle entered now is matched by the next
  // search for this load.
  std::string cartridge = field_text(load.text.cartridge).text;
  Result<RifleSearch> search = find_rifle_standing_by(display, cartridge);
  // The result is tested before value() is used, since a failed search holds an error and no
  // RifleSearch.
  if (search && search.value().found == RifleFound::no_file) {
    if (!agree_to_create_file(display)) return;
    if (Result<> created = create_rifle_file(); !created) {
      show_file_problem(display, "UNABLE TO CREATE RIFLE.DBR", created.error());
      return;
    }
    // Searching again replaces the no_file result; the new file is empty, so this normally gives
    // not_found and leads to the offer to enter a rifle. No callback is needed for so short a
    // search.
    search = find_rifle(cartridge.c_str());
  }
  // This covers both searches, the first and the one after the file was created, and must come
  // before the branches that use value().
  if (!search) {
    show_file_problem(display, "UNABLE TO READ RIFLE.DBR", search.error());
  } else if (search.value().found == RifleFound::found) {
    view_rifle(display, search.value().record);
  } else if (agree_to_enter_rifle(display)) {
    enter_rifle(display, cartridge);
  }
  set_colours(display, colour_roles::body);
}
