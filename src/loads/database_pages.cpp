// The paging loop over a load database: frame, page label, the list of ten loads
// and the page keys, shared by the load database screen and the load picker.
#include "loads/database_pages.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "loads/database_file_choice.h"
#include "loads/load_database_file.h"
#include "loads/record_view.h"
#include "screen/colours.h"
#include "screen/help_page.h"
#include "screen/keys.h"
#include "screen/screen_kit.h"
#include "text/code_page_437.h"

namespace {
constexpr HelpLine database_help_lines[] = {
    {"PgDn, ↓, N --", "Go to the next page in the database"},
    {"PgUp, ↑, P --", "Go to the previous page in the database"},
    {"End  --------", "Go the the last page in the database"},
    {"Home  -------", "Go the the first page in the database"},
    {"S  ----------", "Select a record to work with"},
    {"A  ----------", "Create a new record and add it to the database"},
    {"C  ----------", "Add the last load you worked with to the database"},
    {"V  ----------", "View the contents of a record in the database"},
    {"D  ----------", "Delete a record from the database"},
    {"Esc, X  -----", "Exit to the Ballistics Table screen"},
};
}  // namespace

const HelpPage database_help = {
    "DATABASE HELP SCREEN", 5, 20, database_help_lines, " Hit any key to return to database ", 24};

namespace {
constexpr int scan_code(uint16_t key) {
  return key >> 8;
}
constexpr int first_list_row = 7;
constexpr int list_width = 53;
constexpr int file_line_row = 25;

// The label starts at column 63; a long page number moves it left so that it stays
// inside the box (columns 61 to 71), and the whole inside is cleared so that a shorter
// label leaves no digits of a longer one behind.
void show_page_label(Display& display, long page) {
  constexpr int first_inside = 61;
  constexpr int inside_width = 11;
  std::string label = format_text("PAGE %ld", page + 1);
  if (label.size() > inside_width) label.resize(inside_width);
  int column = std::min(63, first_inside + inside_width - static_cast<int>(label.size()));
  set_background_of(display, colour_roles::box_text);
  set_text_position(display, {9, first_inside});
  write_text(display, std::string(inside_width, ' '));
  set_text_position(display, {9, column});
  set_colours(display, colour_roles::box_text);
  write_text(display, label);
  set_colours(display, colour_roles::body);
}

// Which file is open and how many loads it holds, measured again at every redraw so
// that it follows Add and Delete; the page keys keep the count measured on entry.
void show_file_line(Display& display, const std::string& file_name) {
  write_line(display,
             format_text("Current file: - %s  %ld Records", shown_file_name(file_name).c_str(),
                         record_count(file_name)),
             file_line_row, LineAlignment::centred, colour_roles::highlight);
}

void draw_frame(Display& display, const DatabaseMenu& menu, const DatabasePages& pages) {
  set_background_of(display, colour_roles::body);
  clear_screen(display);
  draw_framed_lines(display, 2, {"LOAD DATABASE"});
  draw_box(display, {{8, 60}, {10, 72}}, colour_roles::box_frame);
  show_page_label(display, pages.page);
  draw_box(display, {{21, 4}, {23, 78}}, colour_roles::box_frame);
  write_line(display, menu.line, 22, LineAlignment::centred, colour_roles::menu_word);
  set_colours(display, colour_roles::menu_letter);
  for (int i = 0; i < menu.letter_count; ++i) {
    set_text_position(display, {22, menu.letters[i].column});
    write_text(display, menu.letters[i].letter);
  }
  show_file_line(display, pages.file_name);
  set_colours(display, colour_roles::body);
}

void list_page(Display& display, DatabasePages& pages) {
  set_colours(display, colour_roles::body);
  for (int row = first_list_row; row < first_list_row + records_per_page; ++row) {
    set_text_position(display, {row, 4});
    write_text(display, std::string(list_width, ' '));
  }
  RecordPage listing = read_page(pages.file_name, pages.page);
  for (int i = 0; i < listing.count; ++i) {
    int number = i + 1;
    const LoadImage& image = listing.records[i].image;
    set_text_position(display, {first_list_row + i, 4});
    write_format(display, "%d-%s%s     %s grain", number, number < 10 ? "   " : "  ",
                 shown_text(image.cartridge), shown_text(image.bullet_weight));
  }
  pages.listed = listing.count;
  pages.end_mark = listing.end_reached;
  pages.stamp = listing.stamp;
}

// The end mark belongs to the page on show: from the page that met the end of
// the file, Next goes back to the first page.
void next_page(DatabasePages& pages) {
  pages.page = pages.end_mark ? 0 : pages.page + 1;
}

void previous_page(DatabasePages& pages) {
  pages.page = pages.page > 0 ? pages.page - 1 : pages.record_count / records_per_page;
}

// Home and End have their own pages, PgUp and Up turn back as P does; every other
// extended key turns to the next, as N does.
void extended_key(Display& display, DatabasePages& pages) {
  int code = key_waiting(display) ? read_char(display) : -1;
  if (code == scan_code(keys::home)) {
    pages.page = 0;
  } else if (code == scan_code(keys::end)) {
    pages.page = pages.record_count / records_per_page;
  } else if (code == scan_code(keys::page_up) || code == scan_code(keys::up)) {
    previous_page(pages);
  } else {
    next_page(pages);
  }
}

// Reads one key without echo. A page key turns the page and gives 0; any other
// key is given back as its character.
int read_command_key(Display& display, DatabasePages& pages) {
  int c = read_char(display);
  if (c == 0) {
    extended_key(display, pages);
  } else if (c == 'N' || c == 'n') {
    next_page(pages);
  } else if (c == 'P' || c == 'p') {
    previous_page(pages);
  } else {
    return c;
  }
  show_page_label(display, pages.page);
  return 0;
}

const PageCommand* find_command(int c, const PageCommand* commands, int command_count) {
  if (c == 0) return nullptr;
  for (int i = 0; i < command_count; ++i) {
    if (std::strchr(commands[i].keys, c) != nullptr) return &commands[i];
  }
  return nullptr;
}

PageAction run_paging_loop(Display& display, DatabasePages& pages, const DatabaseMenu& menu,
                           const PageCommand* commands, int command_count) {
  for (;;) {
    draw_frame(display, menu, pages);
    PageAction action = PageAction::list;
    while (action == PageAction::list) {
      list_page(display, pages);
      const PageCommand* command =
          find_command(read_command_key(display, pages), commands, command_count);
      if (command != nullptr) action = command->run(display, pages);
    }
    if (action != PageAction::redraw) return action;
  }
}

}  // namespace

PageAction run_database_pages(Display& display, LoadSlot& load, const DatabaseMenu& menu,
                              const PageCommand* commands, int command_count) {
  std::optional<std::string> file_name = choose_database_file(display);
  if (!file_name) return PageAction::leave;
  DatabasePages pages{load, *file_name, record_count(*file_name), 0, 0, false, {}};
  return run_paging_loop(display, pages, menu, commands, command_count);
}

PageAction view_listed_record(Display& display, DatabasePages& pages) {
  if (pages.listed == 0) return PageAction::list;
  view_record(display, pages.file_name, pages.page, pages.listed);
  return PageAction::redraw;
}

// A function key that ends the help page leaves its scan code behind; it is
// dropped so that it does not act here (F1's code is the help key itself).
PageAction show_help_then_redraw(Display& display, const HelpPage& help) {
  show_help(display, help);
  flush_keyboard(display);
  return PageAction::redraw;
}

PageAction leave_pages(Display&, DatabasePages&) {
  return PageAction::leave;
}
