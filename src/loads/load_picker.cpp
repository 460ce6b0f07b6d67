// The load picker: pages, views and selects like the database screen, without
// adding or deleting, and copies the chosen load into the second slot.
#include "loads/load_picker.h"

#include <iterator>

#include "engine/load_state.h"
#include "engine/readings.h"
#include "loads/database_pages.h"
#include "loads/load_database_file.h"
#include "loads/record_view.h"
#include "screen/screen_kit.h"

namespace {
// Only these numbers are read here; the second load's editors compute the rest.
void read_picked_numbers(LoadSlot& slot) {
  const LoadImage& text = slot.text;
  slot.ballistic_coefficient = field_decimal(text.ballistic_coefficient);
  slot.temperature = field_decimal(text.temperature);
  slot.pressure = field_decimal(text.pressure);
  slot.bullet_weight = field_decimal(text.bullet_weight);
  slot.sight_height = field_decimal(text.sight_height);
  slot.zero_range = field_decimal(text.zero_range);
  slot.barrel_length = field_whole(text.barrel_length);
  slot.standard_barrel = field_whole(text.standard_barrel);
}

PageAction pick_load(Display& display, DatabasePages& pages) {
  if (pages.listed == 0) return PageAction::list;
  std::optional<LoadRecord> record =
      ask_listed_record(display, pages.file_name, pages.page, pages.listed);
  if (!record) return PageAction::redraw;
  load_from_record(*record, pages.load);
  read_picked_numbers(pages.load);
  return PageAction::chosen;
}

// The picker's own keys: it adds and deletes nothing, and E leaves it, X does not.
constexpr HelpLine picker_help_lines[] = {
    {"PgDn, ↓, N --", "Go to the next page in the database"},
    {"PgUp, ↑, P --", "Go to the previous page in the database"},
    {"End  --------", "Go to the last page in the database"},
    {"Home  -------", "Go to the first page in the database"},
    {"S  ----------", "Select the load to compare with the working load"},
    {"V  ----------", "View the contents of a record in the database"},
    {"Esc, E  -----", "Leave without choosing a load"},
};
const HelpPage picker_help = {
    "DATABASE HELP SCREEN", 5, 20, picker_help_lines, " Hit any key to return to database ", 24};

PageAction show_help_page(Display& display, DatabasePages&) {
  return show_help_then_redraw(display, picker_help);
}

const MenuLetter picker_letters[] = {{"N", 23}, {"P", 29}, {"S", 39}, {"V", 47}, {"E", 53}};
const DatabaseMenu picker_menu = {"Next, Previous, Select, View, Exit", picker_letters,
                                  static_cast<int>(std::size(picker_letters))};

const PageCommand picker_commands[] = {
    {"Ss", pick_load},
    {"Vv", view_listed_record},
    {";", show_help_page},
    {"\x1b"
     "Ee",
     leave_pages},
};
}  // namespace

PickResult pick_second_load(Display& display, LoadSlot& second_load) {
  flush_keyboard(display);
  PageAction action = run_database_pages(display, second_load, picker_menu, picker_commands,
                                         static_cast<int>(std::size(picker_commands)));
  return action == PageAction::chosen ? PickResult::selected : PickResult::cancelled;
}
