// Fuzz target: a range card settings file of any bytes beside the sample start.up,
// the card shown and paged, its ranges form taken as it stands, then Quit: the file
// written must read back as itself, every bullet's settings sound.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_program.h"
#include "reports/card_settings.h"
#include "screen/keys.h"

namespace {
std::string unsound_settings(const CardBook& book) {
  for (const CardEntry& entry : book.entries) {
    const CardSettings& s = entry.settings;
    std::string why = ranges_problem(s.ranges);
    if (!why.empty()) return entry.bullet + ": " + why;
    if (!click_size(click_text(s.click))) return entry.bullet + ": click " + click_text(s.click);
  }
  return {};
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Display& display = fuzz_display();
  start_fuzz_run(display, {reinterpret_cast<const char*>(data), size});
  put_file("start.up", sample_startup());
  std::string settings = with_capital_n({reinterpret_cast<const char*>(data), size});
  put_file("rangecard.txt", settings);
  CardBook read = card_book_from_text(settings);
  std::string unsound = unsound_settings(read);
  if (!unsound.empty()) require(display, "settings read unsound: " + unsound);
  run_program_with_keys(display, {},
                        {key(' '),
                         key('n'),
                         {keys::page_down},
                         {keys::end},
                         key('r'),
                         {keys::enter},
                         {keys::enter},
                         {keys::enter},
                         {keys::esc},
                         key('q')});
  std::string written = file_bytes("rangecard.txt");
  if (card_book_text(card_book_from_text(written)) != written) {
    require(display, "rangecard.txt does not read back as written");
  }
  return 0;
}
