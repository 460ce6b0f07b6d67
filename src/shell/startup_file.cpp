// start.up: reading the working load at start and writing it back at Quit.
#include "shell/startup_file.h"

#include <cstring>

#include "engine/load_state.h"
#include "platform/file_names.h"
#include "platform/whole_file.h"
#include "screen/screen_kit.h"

namespace {
void show_missing_startup() {
  clear_screen();
  set_text_position(12, 10);
  write_text("UNABLE TO OPEN START.UP ... Hit any key to quit, then");
  set_text_position(13, 17);
  write_text("run KORDAX II from the dirictory containing START.UP.");
  int key = read_char();
  if (key >= 32 && key <= 126) write_text(std::string(1, static_cast<char>(key)));
  set_background(0);
  set_text_colour(7);
  clear_screen();
}
}  // namespace

bool read_startup(LoadSlot& load) {
  std::string bytes;
  if (!read_file_prefix(find_file_name("start.up"), load_image_size, bytes)) {
    show_missing_startup();
    return false;
  }
  load.text = image_from_bytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return true;
}

bool write_startup(const LoadSlot& load, std::string& error) {
  std::string bytes(load_image_size, '\0');
  std::memcpy(bytes.data(), &load.text, load_image_size);
  return replace_file(find_file_name("start.up"), bytes, error);
}
