// The main screen: title box, column heading, eleven table rows and the hint line.
#include "shell/main_screen.h"

#include "engine/load_state.h"
#include "engine/trajectory.h"
#include "reports/table_rows.h"
#include "screen/colours.h"
#include "screen/screen_kit.h"
#include "text/code_page_437.h"
#include "text/fitted_text.h"

namespace {
constexpr int first_table_row = 8;

void draw_heading(const LoadSlot& load) {
  clear_screen();
  draw_box(2, 4, 18, 61, colour_roles::box_frame);
  write_line(format_text("%s%s Grain", shown_text(load.text.cartridge),
                         shown_text(load.text.bullet_weight)),
             3, 1, colour_roles::box_text);
  set_text_position(7, 3);
  set_text_colour(yellow);
  write_text("   RANGE    VELOC     ENERGY       TOF        DROP      PATH     DRIFT   \n");
  set_background(blue);
  write_line("   Select a function by hitting the letter highlighted in the function name", 25, 0,
             yellow, blue);
  set_text_colour(white);
}

// The four pieces of a row: where each starts and the cells it may fill, up to the
// next piece. A number that would run into the next piece or past the screen's
// edge, or no number at all, shows as dashes in its place.
constexpr TextPlace range_to_time{5, 43}, drop_piece{48, 9}, path_piece{57, 11},
    drift_piece{68, line_cells - 67};

void write_piece(int screen_row, const TextPlace& piece, const std::string& text) {
  set_text_position(screen_row, piece.column);
  write_text(text);
}

void write_row(int screen_row, const TableRow& row) {
  double path = path_as_shown(row.path);
  set_text_colour((path < 0 ? colour_roles::negative_path_row : colour_roles::table_row).text);
  write_piece(screen_row, range_to_time,
              fitted_text(range_to_time.room, "%4.0f      %4.0f       %4.0f       %4.3f", row.range,
                          row.velocity, row.energy, row.time));
  write_piece(screen_row, drop_piece, fitted_text(drop_piece.room, "%6.2f", row.drop));
  write_piece(screen_row, path_piece, fitted_text(path_piece.room, "%6.2f", path));
  write_piece(screen_row, drift_piece, fitted_text(drift_piece.room, "%5.2f", row.drift));
}
}  // namespace

void draw_main_table(LoadSlot& load) {
  store_zero_drop(load);
  TableSetup setup = table_setup(load);
  draw_heading(load);
  int screen_row = first_table_row;
  for (double x : table_ranges(load.step_distance)) {
    TableRow row = shown_row(setup, x);
    write_row(screen_row++, row);
  }
  set_text_colour(white);
}
