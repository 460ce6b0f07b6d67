// The Print command: a header with the load and its conditions, then the table
// out to ten steps in steps chosen by that length so that it fills a page.
#include "reports/printed_table.h"

#include <string>

#include "engine/load_state.h"
#include "engine/readings.h"
#include "reports/table_rows.h"
#include "screen/colours.h"
#include "screen/printer.h"
#include "screen/screen_kit.h"
#include "text/code_page_437.h"
#include "text/fitted_text.h"

namespace {

const char* const title_line = "\r                            <<<<BALLISTIC TABLE>>>>\n\n\n\r";
const char* const cartridge_line = "      %s\n\r";
const char* const velocity_line = "      Muzzle Velocity: %4.0f feet/second\n\n\r";
const char* const barrel_line =
    "      Barrel Length:             %d      Ambient Air Temperature:   %2.0f\n\r";
const char* const weight_line =
    "      Bullet Weight:             %3.0f     Air Pressure:              %2.2f\n\r";
const char* const coefficient_line =
    "      Corrected Ballistic Coef:  %0.3f   Crosswind Component:       %s\n\r";
const char* const altitude_line =
    "      Altitude:                  %d    Elevation Angle:           %s\n\n\r";
const char* const column_heading =
    "      RANGE     VELOC     ENERGY      TOF       DROP       PATH     DRIFT\n\r";
const char* const hyphen_rule =
    " --------------------------------------------------------------------------\n\r";
// The seven numbers follow the order of column_heading. The widths are minimums, so a longer
// number pushes the rest of its line to the right and is not cut.
const char* const row_format =
    "     %4.0f      %4.0f       %4.0f       %4.3f      %6.2f    %6.2f    %5.2f\n\r";

// Mixes worked numbers from the load with the texts in load.text for cartridge, wind speed and
// elevation angle. Barrel length and altitude are widened to int because their formats take %d.
std::string header_text(const LoadSlot& load) {
  const LoadImage& t = load.text;
  std::string text = title_line;
  text += format_text(cartridge_line, shown_text(t.cartridge));
  text += whole_text(velocity_line, load.corrected_velocity);
  text += whole_text(barrel_line, int{load.barrel_length}, load.temperature);
  text += whole_text(weight_line, load.bullet_weight, load.pressure);
  text += whole_text(coefficient_line, load.corrected_bc, shown_text(t.wind_speed));
  text += whole_text(altitude_line, int{load.altitude_thousands}, shown_text(t.elevation_angle));
  text += column_heading;
  text += hyphen_rule;
  return text;
}

// The table rows use the zero drop that the main table stored last.
std::string rows_text(LoadSlot& load) {
  std::vector<int> ranges = printed_table_ranges(load.step_distance);
  return table_rows_text(load, std::vector<double>(ranges.begin(), ranges.end()), row_format);
}
}  // namespace

// Counts up from 0 and stops before passing ten table steps. A step distance of 10 gives length
// 100 and 0, 15, ... 90; 25 gives 250 in tens; 50 gives 500 in twenties; 100 gives 1000 and 0, 70,
// ... 980, which is 15 rows. Zero gives the single range 0 and a negative distance gives none.
std::vector<int> printed_table_ranges(int16_t step_distance) {
  int length = 10 * step_distance;
  std::vector<int> ranges;
  for (int x = 0; x <= length;) {
    ranges.push_back(x);
    // The amounts add up: past 500 the 20 and 50 make 70, and up to 100 the 10 and 5 make 15.
    x += length > 250 ? 20 : 10;
    if (length > 500) x += 50;
    if (length <= 100) x += 5;
  }
  return ranges;
}

void print_table(Display& display, LoadSlot& load) {
  // A refused print sends nothing, but the body colours are set again either way.
  if (confirm_print(display)) print_report(display, header_text(load) + rows_text(load));
  set_colours(display, colour_roles::body);
}
