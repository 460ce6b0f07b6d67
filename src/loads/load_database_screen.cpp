// The load database screen: page through a database, make one of its loads the
// working load, add the working load or a new one, view one, delete one.
#include "loads/load_database_screen.h"

#include <iterator>

#include "loads/database_file_choice.h"
#include "loads/database_pages.h"
#include "loads/environment_editor.h"
#include "loads/load_database_file.h"
#include "loads/load_editor.h"
#include "loads/record_view.h"
#include "screen/colours.h"
#include "screen/screen_kit.h"
#include "text/code_page_437.h"

namespace {

void append_working_load(Display& display, const DatabasePages& pages) {
  if (Result<> added = append_record(pages.file_name, record_from_load(pages.load)); !added) {
    show_database_failure(display, added.error());
  }
}

PageAction select_load(Display& display, DatabasePages& pages) {
  if (pages.listed == 0) return PageAction::list;
  std::optional<LoadRecord> record =
      ask_listed_record(display, pages.file_name, pages.page, pages.listed);
  if (!record) return PageAction::redraw;
  load_from_record(*record, pages.load);
  parse_slot_fields(pages.load);
  return PageAction::leave;
}

// Leaving either editor with Esc still adds what the working load holds.
PageAction add_new_load(Display& display, DatabasePages& pages) {
  edit_environment(display, pages.load);
  edit_load(display, pages.load);
  append_working_load(display, pages);
  return PageAction::redraw;
}

PageAction add_current_load(Display& display, DatabasePages& pages) {
  append_working_load(display, pages);
  return PageAction::redraw;
}

// Copying a database this large takes long enough that the screen says why it waits.
constexpr long long stand_by_bytes = 10'000'000;

void show_deleting_box(Display& display) {
  set_colours(display, colour_roles::body);
  clear_screen(display);
  draw_framed_lines(display, 12, {"STAND BY....  DELETING!"});
  set_colours(display, colour_roles::body);
  present_now(display);
}

// Esc at the number prompt calls the delete off and leaves the file as it was. A
// file changed by another run since the page was listed is said so, and the page
// is listed again as it now is.
PageAction delete_load(Display& display, DatabasePages& pages) {
  if (pages.listed == 0) return PageAction::list;
  std::optional<int> number = ask_load_number(display, pages.listed);
  if (!number) return PageAction::redraw;
  if (pages.stamp.size > stand_by_bytes) show_deleting_box(display);
  if (Result<> deleted = delete_record(pages.file_name, pages.page, *number, pages.stamp);
      !deleted) {
    show_database_failure(display, deleted.error());
  }
  return PageAction::redraw;
}

const MenuLetter database_letters[] = {{"N", 8},  {"P", 14}, {"S", 24}, {"D", 32},
                                       {"A", 40}, {"C", 53}, {"V", 62}, {"x", 69}};
const DatabaseMenu database_menu = {
    "Next, Previous, Select, Delete, Add New, Add Current, View, Exit", database_letters,
    static_cast<int>(std::size(database_letters))};

PageAction show_help_page(Display& display, DatabasePages&) {
  return show_help_then_redraw(display, database_help);
}

const PageCommand database_commands[] = {
    {"Ss", select_load},     {"Aa", add_new_load},       {"Cc", add_current_load},
    {"Dd", delete_load},     {"Vv", view_listed_record}, {";", show_help_page},
    {"\x1bXx", leave_pages},
};
}  // namespace

void run_load_database(Display& display, LoadSlot& load) {
  run_database_pages(display, load, database_menu, database_commands,
                     static_cast<int>(std::size(database_commands)));
}
