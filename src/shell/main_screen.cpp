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

void draw_heading(Display& display, const LoadSlot& load) {
  clear_screen(display);
  draw_box(display, {{2, 18}, {4, 61}}, colour_roles::box_frame);
  write_line(display,
             format_text("%s%s Grain", shown_text(load.text.cartridge),
                         shown_text(load.text.bullet_weight)),
             3, LineAlignment::centred, colour_roles::box_text);
  set_text_position(display, {7, 3});
  set_text_colour_of(display, colour_roles::highlight);
  write_text(display,
             "   RANGE    VELOC     ENERGY       TOF        DROP      PATH     DRIFT   \n");
  set_colours(display, colour_roles::highlight);
  write_line(display, "   Select a function by hitting the letter highlighted in the function name",
             25, LineAlignment::from_left, colour_roles::highlight);
  set_colours(display, colour_roles::body);
}

// The four pieces of a row: where each starts and the cells it may fill, up to the
// next piece. A number that would run into the next piece or past the screen's
// edge, or no number at all, shows as dashes in its place.
constexpr TextPlace range_to_time{5, 43}, drop_piece{48, 9}, path_piece{57, 11},
    drift_piece{68, line_cells - 67};

void write_piece(Display& display, int screen_row, const TextPlace& piece,
                 const std::string& text) {
  set_text_position(display, {screen_row, piece.column});
  write_text(display, text);
}

void write_row(Display& display, int screen_row, const TableRow& row) {
  double path = path_as_shown(row.path);
  set_colours(display, path < 0 ? colour_roles::negative_path_row : colour_roles::table_row);
  write_piece(display, screen_row, range_to_time,
              fitted_text(range_to_time.room, "%4.0f      %4.0f       %4.0f       %4.3f", row.range,
                          row.velocity, row.energy, row.time));
  write_piece(display, screen_row, drop_piece, fitted_text(drop_piece.room, "%6.2f", row.drop));
  write_piece(display, screen_row, path_piece, fitted_text(path_piece.room, "%6.2f", path));
  write_piece(display, screen_row, drift_piece, fitted_text(drift_piece.room, "%5.2f", row.drift));
}
}  // namespace

void draw_main_table(Display& display, LoadSlot& load) {
  store_zero_drop(load);
  TableSetup setup = table_setup(load);
  draw_heading(display, load);
  int screen_row = first_table_row;
  for (double x : table_ranges(load.step_distance)) {
    TableRow row = shown_row(setup, x);
    write_row(display, screen_row++, row);
  }
  set_colours(display, colour_roles::body);
}
