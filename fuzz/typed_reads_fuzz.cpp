// Fuzz target: the formatted reads' text. The first byte picks where the keys of
// the rest go: a read at the cursor on its own (its limit and column from the next
// two bytes), the group calculator, the powder charge calculator, or the database
// screen's load number.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_program.h"
#include "screen/keys.h"
#include "screen/screen_kit.h"
#include "support/recorded_screen.h"
#include "support/screen_rules.h"

namespace {
constexpr int read_row = 10;
int read_limit = 1;
int read_column = 1;
int read_kind = 0;

constexpr Cell filler{U'#', 7, 1};

void fill_screen(Display& display) {
  for (auto& row : display.screen.cells) row.fill(filler);
}

// The read may change only the cells it was given, and takes no more characters.
void read_at_cursor(Display& display) {
  fill_screen(display);
  set_text_position(display, {read_row, read_column});
  std::string text;
  if (read_kind == 0) {
    text = read_typed_line(display, read_limit);
  } else if (read_kind == 1) {
    double value = 0;
    read_typed_number(display, read_limit, value);
  } else {
    read_typed_whole_number_or_esc(display, read_limit);
  }
  require(display,
          text.size() <= static_cast<std::size_t>(read_limit) ? "" : "the read took too much");
  for (int row = 1; row <= screen_rows; ++row) {
    for (int column = 1; column <= screen_columns; ++column) {
      bool given = row == read_row && column >= read_column && column < read_column + read_limit;
      if (!given && screen_cell(display.screen, row, column) != filler) {
        require(display, format_text("the read wrote at row %d, column %d", row, column));
      }
    }
  }
}

void read_alone(Display& display, const uint8_t* data, std::size_t size) {
  if (size < 3) return;
  read_kind = data[0] % 3;
  read_limit = data[1] % 12 + 1;
  read_column = data[2] % screen_columns + 1;
  std::vector<FuzzKey> keys = keys_from_bytes({reinterpret_cast<const char*>(data) + 3, size - 3});
  keys.push_back({keys::enter});
  run_screen_with_keys(display, read_at_cursor, keys);
}

void read_in_screen(Display& display, char command, const uint8_t* data, std::size_t size) {
  put_file("start.up", sample_startup());
  std::string sample_record = sample_startup() + "n";
  put_file("kordax.dta", sample_record + sample_record);
  std::vector<FuzzKey> keys = {key(' '), key(command)};
  if (command == 'd') keys.push_back({keys::enter});
  if (command == 'd') keys.push_back(key('v'));
  for (const FuzzKey& typed : keys_from_bytes({reinterpret_cast<const char*>(data), size})) {
    keys.push_back(typed);
  }
  run_program_with_keys(display, {}, keys);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Display& display = fuzz_display();
  if (size < 1) return -1;
  start_fuzz_run(display, {reinterpret_cast<const char*>(data), size});
  switch (data[0] % 4) {
    case 0:
      read_alone(display, data + 1, size - 1);
      break;
    case 1:
      read_in_screen(display, 'u', data + 1, size - 1);
      break;
    case 2:
      read_in_screen(display, 'h', data + 1, size - 1);
      break;
    default:
      read_in_screen(display, 'd', data + 1, size - 1);
      break;
  }
  return 0;
}
