// The parameters screen and its print: the same values in two orders, computed
// afresh from the working load each time either is entered.
#include "reports/parameters_report.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/load_state.h"
#include "engine/readings.h"
#include "engine/trajectory.h"
#include "engine/units.h"
#include "screen/colours.h"
#include "screen/printer.h"
#include "screen/report_screen.h"
#include "screen/screen_kit.h"
#include "text/code_page_437.h"
#include "text/fitted_text.h"

namespace {

// Shows the load's typed and worked-out values on a screen and, on P, prints them in another
// order. Each line of the two tables pairs a printf format with one of these values; line_text
// looks the value up first as a number, then as text, and formats it. derive_parameters must run
// before either report is built, and it also stores the zero drop in the load. A value added here
// needs a case in number_value or text_value, or its line shows empty text.
enum class Value {
  cartridge,
  muzzle_velocity_text,
  shown_velocity,
  ballistic_coefficient,
  corrected_bc,
  sectional_density,
  bullet_weight_text,
  bullet_diameter_text,
  altitude_text,
  temperature_text,
  pressure_text,
  elevation_angle_text,
  crosswind,
  zero_range_text,
  drop_below_bore,
  poi_correction,
  muzzle_angle,
  none,
};

struct Line {
  // Holds one conversion, which must suit the value's kind: %f for those number_value returns, %s
  // for those from text_value. A mismatch would be undefined behaviour that the compiler may not
  // catch, as the format is read from a table.
  const char* format;
  Value value;
};

const Line screen_lines[] = {
    {"  Initial Muzzle Velocity:           %s     feet/second\n", Value::muzzle_velocity_text},
    {"  Corrected Muzzle Velocity:         %4.0f     feet/second\n", Value::shown_velocity},
    {"  Initial Ballistic Coefficient:     %0.3f\n", Value::ballistic_coefficient},
    {"  Corrected Ballistic Coefficient:   %0.3f\n", Value::corrected_bc},
    {"  Sectional Density:                 %0.3f\n", Value::sectional_density},
    {"  Bullet Weight:                     %s      grains\n", Value::bullet_weight_text},
    {"  Bullet Diameter:                   %s     inches\n", Value::bullet_diameter_text},
    {"  Altitude:                          %s    feet above sea level\n", Value::altitude_text},
    {"  Ambient Air Temperature:           %s      degrees Fahrenheit\n", Value::temperature_text},
    {"  Air Pressure:                      %s    inches of Hg\n", Value::pressure_text},
    {"  Elevation Angle of Shot:           %s°      from horizontal\n",
     Value::elevation_angle_text},
    {"  90° Crosswind Component:           %s      miles/hour\n", Value::crosswind},
    {"  Zero Range:                        %s      yards\n", Value::zero_range_text},
    {"  Drop at Zero Range:                %2.2f    inches below bore\n", Value::drop_below_bore},
    {"  Correction to POI for elev angle:  %2.2f     inches\n", Value::poi_correction},
    {"  Angle of Muzzle to LOS:            %4.3f    minutes of angle", Value::muzzle_angle},
};

// Unlike the screen table, this one has a title and the cartridge, which draw_screen puts in a
// frame instead. It also has the crosswind before the elevation angle and the zero range last.
// Extra line feeds part the groups.
const Line print_lines[] = {
    {"  INITIAL AND CALCULATED PARAMETERS\n\n\n\r", Value::none},
    {"  %s\n\n\r", Value::cartridge},
    {"  Initial Muzzle Velocity:           %s     feet/second\n\r", Value::muzzle_velocity_text},
    {"  Corrected Muzzle Velocity:         %4.0f     feet/second\n\n\r", Value::shown_velocity},
    {"  Initial Ballistic Coefficient:     %0.3f\n\r", Value::ballistic_coefficient},
    {"  Corrected Ballistic Coefficient:   %0.3f\n\r", Value::corrected_bc},
    {"  Sectional Density:                 %0.3f\n\r", Value::sectional_density},
    {"  Bullet Weight:                     %s      grains\n\r", Value::bullet_weight_text},
    {"  Bullet Diameter:                   %s     inches\n\n\r", Value::bullet_diameter_text},
    {"  Altitude:                          %s    feet above sea level\n\r", Value::altitude_text},
    {"  Ambient Air Temperature:           %s      degrees Fahrenheit\n\r",
     Value::temperature_text},
    {"  Air Pressure:                      %s    inches of Hg\n\r", Value::pressure_text},
    {"  90° Crosswind Component:           %s      miles/hour\n\n\r", Value::crosswind},
    {"  Elevation Angle of Shot:           %s°      from horizontal\n\r",
     Value::elevation_angle_text},
    {"  Correction to POI for elev angle:  %2.2f     inches\n\r", Value::poi_correction},
    {"  Angle of Muzzle to LOS:            %4.3f    minutes of angle\n\n\r", Value::muzzle_angle},
    {"  Zero Range:                        %s      yards\n\r", Value::zero_range_text},
    {"  Drop at Zero Range:                %2.2f    inches below bore\n\r", Value::drop_below_bore},
};

// The five values the program works out for the screen and the print.
struct Derived {
  // Not owned: the load must outlive this struct, since the lookups read its texts and
  // coefficients through the pointer.
  const LoadSlot* load;
  double shown_velocity;
  double sectional_density;
  std::string crosswind;
  // Negative below the bore; number_value turns the sign for the line that reads "inches below
  // bore".
  double zero_drop;
  double poi_correction;
  double muzzle_angle;
};

// Changes the load, which is why it is not const: the zero drop is stored in it before being read
// back below. The other results stay in the returned struct.
Derived derive_parameters(LoadSlot& load) {
  store_zero_drop(load);
  Derived d;
  d.load = &load;
  double drop = load.zero_drop;
  double sight = load.sight_height;
  double zero = load.zero_range;
  // The corrected velocity has the wind along the bore taken off once already.
  d.shown_velocity = load.corrected_velocity - load.wind_along_bore;
  // Worked out from the typed weight and diameter, not from the load's parsed numbers.
  d.sectional_density = sectional_density(field_decimal(load.text.bullet_weight),
                                          field_decimal(load.text.bullet_diameter));
  // The part of the wind across the line of fire: 10 miles an hour at 30 degrees gives 5.0, and at
  // 90 degrees the full 10.0.
  double crosswind =
      std::sin(load.wind_angle / degrees_per_radian) * field_decimal(load.text.wind_speed);
  d.crosswind = fitted_text(line_cells, "%2.1f", crosswind);
  d.zero_drop = drop;
  // The path at the zero range itself: what the hill angle moves the impact there.
  d.poi_correction = path_at(load, drop, sight, zero, zero, drop);
  // The drop is negative, so subtracting it adds the two heights. With the sight 1.5 inches above
  // the bore, a drop of -2.5 and a zero of 100 yards, the line rises 4 inches in 100 yards, or
  // 0.04 inch a yard, which the constant turns into minutes of angle.
  d.muzzle_angle = (sight - drop) / zero * moa_per_inch_per_yard;
  // Marks a value that cannot be given. It is set after the arithmetic, so it replaces whatever a
  // missing input such as a zero range of 0 produced.
  constexpr double no_number = std::numeric_limits<double>::quiet_NaN();
  if (!load_can_fly(load)) d.zero_drop = no_number;
  // Tested apart from flight: a load that can fly but not be sighted in loses these two values and
  // keeps its drop.
  if (!load_can_be_sighted_in(load)) d.poi_correction = d.muzzle_angle = no_number;
  return d;
}

std::string text_value(Value value, const Derived& d) {
  const LoadImage& t = d.load->text;
  switch (value) {
    case Value::cartridge:
      return shown_text(t.cartridge);
    case Value::muzzle_velocity_text:
      return shown_text(t.muzzle_velocity);
    case Value::bullet_weight_text:
      return shown_text(t.bullet_weight);
    case Value::bullet_diameter_text:
      return shown_text(t.bullet_diameter);
    case Value::altitude_text:
      return shown_text(t.altitude);
    case Value::temperature_text:
      return shown_text(t.temperature);
    case Value::pressure_text:
      return shown_text(t.pressure);
    case Value::elevation_angle_text:
      return shown_text(t.elevation_angle);
    case Value::crosswind:
      return d.crosswind;
    case Value::zero_range_text:
      return shown_text(t.zero_range);
    // Numbers and none land here. line_text does not send them, as it handles both before it asks
    // for text.
    default:
      return {};
  }
}

// An empty result means the value is a text, not that it is missing. A missing number is a NaN,
// which still counts as a number and so stays on the numeric path in line_text.
std::optional<double> number_value(Value value, const Derived& d) {
  switch (value) {
    case Value::shown_velocity:
      return d.shown_velocity;
    case Value::ballistic_coefficient:
      return d.load->ballistic_coefficient;
    case Value::corrected_bc:
      return d.load->corrected_bc;
    case Value::sectional_density:
      return d.sectional_density;
    case Value::drop_below_bore:
      // A stored drop of -2.5 shows as 2.50 inches below bore.
      return -d.zero_drop;
    case Value::poi_correction:
      return d.poi_correction;
    case Value::muzzle_angle:
      return d.muzzle_angle;
    default:
      return std::nullopt;
  }
}

// A value the model cannot give (a load without velocity, coefficient, bullet
// diameter or zero range), or on screen one too wide for the line, shows as dashes.
std::string line_text(const Line& line, const Derived& d, std::size_t room) {
  // Returned without formatting, so a percent sign in such a line would appear as written.
  if (line.value == Value::none) return line.format;
  if (std::optional<double> number = number_value(line.value, d)) {
    return fitted_text(room, line.format, *number);
  }
  return fitted_text(room, line.format, text_value(line.value, d).c_str());
}

// The room is the limit for each line by itself, not for the joined text. The table's order is the
// order of the report.
template <std::size_t N>
std::string report_text(const Line (&lines)[N], const Derived& d, std::size_t room) {
  std::string text;
  for (const Line& line : lines) text += line_text(line, d, room);
  return text;
}

void draw_screen(Display& display, const Derived& d) {
  set_colours(display, colour_roles::body);
  clear_screen(display);
  draw_framed_lines(display, 2, {shown_text(d.load->text.cartridge)});
  set_text_position(display, {7, 1});
  // The screen limits each line to its width, while the print passes unlimited_room and so has no
  // such limit.
  write_text(display, report_text(screen_lines, d, line_cells));
  show_print_choice(display);
}

void print_parameters(Display& display, LoadSlot& load, int key) {
  // Worked out again from the load, not handed over from the screen. This comes before the printer
  // check, so the load's zero drop is stored even when nothing is printed.
  Derived d = derive_parameters(load);
  // Any result but 0 ends the print here, before the printing box is shown.
  if (check_printer(display, key, 24, LineAlignment::centred) != 0) return;
  show_printing_box(display, 2);
  print_report(display, report_text(print_lines, d, unlimited_room));
  set_colours(display, colour_roles::body);
}
}  // namespace

void show_parameters(Display& display, LoadSlot& load) {
  draw_screen(display, derive_parameters(load));
  // Drops keys pressed before the screen was up, so that an old one neither closes it nor starts a
  // print.
  flush_keyboard(display);
  int key = read_key(display) & 0xFF;
  // Any other key just leaves. After a print the screen is left too, without waiting for a second
  // key.
  if (key == 'P' || key == 'p') print_parameters(display, load, key);
  set_colours(display, colour_roles::body);
  clear_screen(display);
  set_colours(display, colour_roles::body);
}
