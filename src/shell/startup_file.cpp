// start.up: reading the working load at start and writing it back at Quit.
#include "shell/startup_file.h"

#include <cstring>

#include "engine/load_state.h"
#include "screen/screen_kit.h"
#include "system/file_names.h"
#include "system/whole_file.h"

namespace {
// Moves the working load between start.up and memory, and tells the user when either direction
// fails. Reading goes through take_startup_bytes, which also serves bytes obtained elsewhere,
// while writing replaces the file with the load's texts alone. The failure screens wait for a key
// before they return.
void show_missing_startup(Display& display) {
  clear_screen(display);
  set_text_position(display, {12, 10});
  write_text(display, "UNABLE TO OPEN START.UP ... Hit any key to quit, then");
  set_text_position(display, {13, 17});
  write_text(display, "run KORDAX II from the dirictory containing START.UP.");
  int key = read_char(display);
  // Echoes printable ASCII only: "q" (113) appears, Esc (27) does not.
  if (key >= 32 && key <= 126) write_text(display, std::string(1, static_cast<char>(key)));
  set_colours(display, colour_roles::plain);
  clear_screen(display);
}
}  // namespace

bool read_startup(Display& display, LoadSlot& load) {
  std::string bytes;
  if (!read_file_prefix(find_file_name("start.up"), load_image_size, bytes)) {
    show_missing_startup(display);
    return false;
  }
  take_startup_bytes(load, bytes);
  return true;
}

void take_startup_bytes(LoadSlot& load, const std::string& bytes) {
  // The order matters: the texts come first, the numbers are parsed from them, and derive_load
  // works from those numbers.
  load.text = image_from_bytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  parse_slot_fields(load);
  derive_load(load);
}

Result<> write_startup(const LoadSlot& load) {
  std::string bytes(load_image_size, '\0');
  // Parsed and derived numbers are left out, since the next read works them out again from these
  // texts.
  std::memcpy(bytes.data(), &load.text, load_image_size);
  return replace_file(find_file_name("start.up"), bytes);
}

void report_unsaved_startup(Display& display, const std::string& reason, const char* what_follows) {
  set_colours(display, colour_roles::plain);
  clear_screen(display);
  set_text_position(display, {12, 1});
  set_colours(display, colour_roles::plain_message);
  write_text(display, "UNABLE TO SAVE START.UP: " + reason + "\n");
  write_text(display, what_follows);
  // Drops keys typed earlier, which would otherwise dismiss the message before it is read.
  flush_keyboard(display);
  read_key(display);
}
