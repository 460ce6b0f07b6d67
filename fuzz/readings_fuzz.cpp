// Fuzz target: the decimal and whole-number readings. The first byte picks a text
// field of the sample load (and, by its top bits, whether the graph is drawn too and
// whether as pixels)
// and the rest is its text: read as the engine reads it, then computed and shown by
// every screen that works from the load, printed and filed.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/load_state.h"
#include "engine/readings.h"
#include "fuzz_program.h"
#include "screen/keys.h"
#include "support/screen_rules.h"

namespace {
// Both readings of the text, from a buffer exactly as long as the text and from a
// field slot that holds no NUL: neither may read past its end.
void read_both_ways(const std::string& text) {
  auto exact = std::make_unique<char[]>(text.size() + 1);
  std::memcpy(exact.get(), text.c_str(), text.size() + 1);
  decimal_reading(exact.get());
  whole_reading(exact.get());
  char slot[5];
  std::memset(slot, '9', sizeof slot);
  std::memcpy(slot, text.data(), std::min(text.size(), sizeof slot));
  field_decimal(slot);
  field_whole(slot);
}

std::string startup_with(std::size_t field, const std::string& text) {
  std::string startup = sample_startup();
  LoadImage image;
  std::memcpy(&image, startup.data(), load_image_size);
  const LoadFieldSlot& slot = load_field_slots[field % 16];
  set_field_text(reinterpret_cast<char*>(&image) + slot.offset, slot.bytes, text.c_str());
  return {reinterpret_cast<const char*>(&image), load_image_size};
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Display& display = fuzz_display();
  if (size < 1) return -1;
  std::string raw(reinterpret_cast<const char*>(data) + 1, size - 1);
  read_both_ways(raw);
  std::string text = with_capital_n(raw);
  start_fuzz_run(display, {reinterpret_cast<const char*>(data), size});
  put_file("start.up", startup_with(data[0], text.c_str()));
  // Param, Recoil (charge 45.0, rifle 8.00), Zero (300 yards), PBR (big game, not
  // adopted), Lead (20 mph), the graph when asked for, Print, File, Quit.
  std::string typed =
      " px"
      "o45.0\r8.00\rx"
      "z300\r\rx"
      "bbnx"
      "a20\rx";
  // The graph takes longer to draw than all the rest together.
  if ((data[0] & 0x80) != 0) typed += "gx";
  show_graph_as_pixels((data[0] & 0x40) != 0);
  typed +=
      "r\rx"
      "f\rx"
      "q";
  run_program_with_keys(display, {}, keys_from_bytes(typed));
  require(display, report_text_breach(file_bytes("printer.prn"), "the printed table"));
  require(display, report_text_breach(file_bytes("default.log"), "the table file"));
  if (program_quit()) require(display, startup_file_breach("start.up"));
  return 0;
}
