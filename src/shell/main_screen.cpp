// The main screen: title box, column heading, eleven table rows and the hint line.
#include "shell/main_screen.h"

#include "engine/load_state.h"
#include "engine/trajectory.h"
#include "screen/colours.h"
#include "screen/screen_kit.h"

namespace {
constexpr int first_table_row = 8;

void draw_heading() {
  clear_screen();
  draw_box(2, 4, 18, 61, yellow, grey);
  write_line(
      format_text("%s%s Grain", current_load.text.cartridge, current_load.text.bullet_weight), 3, 1,
      red, grey);
  set_text_position(7, 3);
  set_text_colour(yellow);
  write_text("   RANGE    VELOC     ENERGY       TOF        DROP      PATH     DRIFT   \n");
  set_background(blue);
  write_line("   Select a function by hitting the letter highlighted in the function name", 25, 0,
             yellow, blue);
  set_text_colour(white);
}

// The four pieces of a row and their columns; each piece is placed on its own, so
// a value too wide for its format widens its piece without moving the next.
constexpr int piece_columns[] = {5, 48, 57, 68};
constexpr char piece_separator = '\x01';

void write_row(int screen_row, const TableRow& row) {
  double path = row.path >= -0.001 && row.path <= 0.001 ? 0.0 : row.path;
  set_text_colour(path < 0 ? cyan : white);
  std::string pieces =
      format_text("%4.0f      %4.0f       %4.0f       %4.3f\x01%6.2f\x01%6.2f\x01%5.2f", row.range,
                  row.velocity, row.energy, row.time, row.drop, path, row.drift);
  std::string_view rest = pieces;
  for (int column : piece_columns) {
    std::size_t end = rest.find(piece_separator);
    set_text_position(screen_row, column);
    write_text(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  }
}

// A load the model cannot fly (no velocity or coefficient) shows its ranges only.
void write_uncomputable_row(int screen_row, double range) {
  set_text_colour(white);
  set_text_position(screen_row, 5);
  write_format("%4.0f         ----       ----       -----", range);
  set_text_position(screen_row, 48);
  write_text("  ----");
  set_text_position(screen_row, 57);
  write_text("  ----");
  set_text_position(screen_row, 68);
  write_text(" ----");
}
}  // namespace

void draw_main_table() {
  LoadSlot& load = current_load;
  store_zero_drop(load);
  draw_heading();
  bool computable = load_is_computable(load);
  int screen_row = first_table_row;
  for (double x : table_ranges(load.step_distance)) {
    if (computable) {
      TableRow row = table_row(load, x);
      load.current_drift = row.drift;
      write_row(screen_row, row);
    } else {
      write_uncomputable_row(screen_row, x);
    }
    ++screen_row;
  }
  set_text_colour(white);
}
