// PBR: target choice, the search over candidate zeros, its report, and the zero
// adopted for the working load on request.
#include "calculators/point_blank_range.h"

#include <cmath>
#include <string>

#include "engine/trajectory.h"
#include "screen/colours.h"
#include "screen/keys.h"
#include "screen/screen_kit.h"
#include "text/fitted_text.h"

namespace {

constexpr double first_candidate = 100;
constexpr double search_limit = 450;

const char* const help_lines[] = {
    "This Point-Blank-Range calculator assumes a 5 inch radius critical",
    "target area for big game loads, and a 2.5 inch radius  target area",
    "for varmint loads.  These figures are taken  as \"standard\" by many",
    "manuals. NOTE: This may take some time depending on your hardware!",
};

struct ResultLine {
  int row;
  const char* label;
};

const ResultLine result_lines[] = {
    {10, "   Zero Rifle at:                                  yards     "},
    {11, "   Sight this rifle and load:                      inches high at 100 yds"},
    {12, "   The highest point in the trajecory is:          inches above LOS"},
    {13, "   Range at the Highest Point is:                  yards"},
    {14, "   Maximum Point Blank Range:                      yards"},
};

// The exponential model of the trajectory with the launch velocity V0 (the wind
// along the bore added back) deciding the slower loads' larger coefficient.
struct LevelFire {
  double launch_velocity;
  double k;
  double sight_height;

  double drop(double range) const { return flight_at(k, launch_velocity, range).drop; }
  double path(double range, double zero, double zero_drop) const {
    return drop(range) - sight_height + (sight_height - zero_drop) * range / zero;
  }
};

LevelFire level_fire(const LoadSlot& load) {
  double launch_velocity = load.corrected_velocity + load.wind_along_bore;
  double k = chosen_coefficient(load.corrected_bc, launch_velocity <= 2600);
  return LevelFire{launch_velocity, k, load.sight_height};
}

// The search tries zeros of its own: the load's zero range plays no part in it.
bool can_search(const LoadSlot& load) {
  double launch_velocity = load.corrected_velocity + load.wind_along_bore;
  return load_can_fly(load) && launch_velocity > 0 && std::isfinite(launch_velocity);
}

// The scan of a candidate zero from 100 yards up to 0.8 of it, in 15-yard steps
// while the path is below three quarters of the radius and in single yards near its
// top; true when the path rises above the radius, scan then being that range.
bool lifts_path_above(const LevelFire& model, double zero, double radius, double& scan,
                      double& path_at_100) {
  double zero_drop = model.drop(zero);
  for (scan = 100; scan < 0.8 * zero;) {
    double path = model.path(scan, zero, zero_drop);
    if (scan == 100) path_at_100 = path;
    if (path > radius) return true;
    scan += path >= 0.75 * radius ? 1 : 15;
  }
  return false;
}

// The first whole yard from the zero on where the path falls below the radius
// (or the search limit).
double far_end_within(const LevelFire& model, double zero, double radius) {
  double zero_drop = model.drop(zero);
  double range = zero;
  while (range < search_limit && model.path(range, zero, zero_drop) >= -radius) range += 1;
  return range;
}

void draw_selection(Display& display) {
  clear_screen(display);
  draw_framed_lines(display, 2, {"MAXIMUM POINT BLANK RANGE"});
  write_at(display, {8, 16}, "Select Either                or", colour_roles::body);
  write_at(display, {8, 31}, "<<Big Game>>", colour_roles::key_choice);
  write_at(display, {8, 49}, "<<Varmints>>", colour_roles::key_choice);
  write_at(display, {8, 33}, "B", colour_roles::key_letter);
  write_at(display, {8, 51}, "V", colour_roles::key_letter);
  draw_box(display, {{16, 5}, {21, 75}}, colour_roles::box_frame);
  int row = 17;
  for (const char* line : help_lines)
    write_line(display, line, row++, LineAlignment::centred, colour_roles::box_text);
  set_colours(display, colour_roles::caption);
}

// The radius of the target chosen, or 0 when Esc leaves.
double choose_radius(Display& display) {
  flush_keyboard(display);
  for (;;) {
    uint16_t key = read_key(display);
    if (key == keys::esc) return 0;
    char c = static_cast<char>(key & 0xFF);
    if (c == 'B' || c == 'b') return big_game_radius;
    if (c == 'V' || c == 'v') return varmint_radius;
  }
}

void show_calculating(Display& display, double radius) {
  write_at(display, {8, 42}, radius == big_game_radius ? "Big Game" : "Varmints",
           colour_roles::box_text);
  write_at(display, {8, 18}, std::string(57, ' '), colour_roles::body);
  draw_box(display, {{7, 18}, {9, 59}}, colour_roles::field_typed);
  write_line(display, "Calculating... Stand By", 8, LineAlignment::centred,
             colour_roles::key_choice);
  set_colours(display, colour_roles::body);
  present_now(display);  // the search may take a while on a slow machine
}

void clear_message_rows(Display& display) {
  for (int row = 7; row <= 9; ++row)
    write_at(display, {row, 16}, std::string(50, ' '), colour_roles::body);
}

// Each result stands at column 45, with room up to one blank before its unit.
constexpr int value_column = 45, unit_column = 52;
constexpr std::size_t value_room = unit_column - value_column - 1;

void write_value(Display& display, int row, const char* format, double value) {
  set_text_position(display, {row, value_column});
  write_text(display, fitted_text(value_room, format, value));
}

void show_results(Display& display, const PointBlankRange& result, double radius) {
  for (const ResultLine& line : result_lines)
    write_at(display, {line.row, 1}, line.label, colour_roles::body);
  set_colours(display, colour_roles::highlight);
  write_value(display, 10, "%.3g", result.zero);
  write_value(display, 11, "%2.1f", result.path_at_100);
  write_value(display, 12, "%2.1f", radius);
  write_value(display, 13, "%2.0f", result.highest_range);
  write_value(display, 14, "%3.0f", result.range);
  clear_message_rows(display);
  write_at(display, {7, 30}, "Calculations Done...", colour_roles::highlight);
  write_at(display, {8, 12},
           radius == big_game_radius ? "Use this information when sighting in this BIG GAME load!"
                                     : "Use this information when sighting in this VARMINT load!",
           colour_roles::highlight);
}

bool user_accepts(Display& display) {
  write_at(display, {24, 5}, " Do you wish to use this zero in the program?",
           colour_roles::box_text);
  write_at(display, {24, 58}, "<<Yes>>", colour_roles::key_choice);
  write_at(display, {24, 67}, "<<No>>", colour_roles::key_choice);
  write_at(display, {24, 60}, "Y", colour_roles::key_letter);
  write_at(display, {24, 69}, "N", colour_roles::key_letter);
  set_colours(display, colour_roles::caption);
  flush_keyboard(display);
  for (;;) {
    char c = static_cast<char>(read_key(display) & 0xFF);
    if (c == 'Y' || c == 'y') return true;
    if (c == 'N' || c == 'n') return false;
  }
}

void adopt_zero(LoadSlot& load, double zero) {
  load.zero_range = zero;
  set_field_text(load.text.zero_range, sizeof load.text.zero_range,
                 format_text("%.3g", zero).c_str());
}

// A load with nothing to search, or a search that found no zero, is reported
// instead of numbers; nothing can be adopted then.
void show_no_result(Display& display, const char* first_line, const char* second_line) {
  clear_message_rows(display);
  write_at(display, {10, 16}, std::string(50, ' '), colour_roles::body);
  write_line(display, first_line, 8, LineAlignment::centred, colour_roles::highlight);
  write_line(display, second_line, 9, LineAlignment::centred, colour_roles::highlight);
  show_return_banner(display);
  flush_keyboard(display);
  read_key(display);
}

void run_point_blank_range(Display& display, LoadSlot& load) {
  draw_selection(display);
  double radius = choose_radius(display);
  if (radius == 0) return;
  show_calculating(display, radius);
  if (!can_search(load)) {
    show_no_result(display, "This load has no velocity or ballistic coefficient",
                   "to search a point-blank range with.");
    return;
  }
  PointBlankRange result = search_point_blank_range(load, radius);
  if (!result.found) {
    show_no_result(display, "No zero below 450 yards lifts the path above the target radius;",
                   "no point-blank range can be given for this load.");
    return;
  }
  show_results(display, result, radius);
  if (user_accepts(display)) adopt_zero(load, result.zero);
}
}  // namespace

PointBlankRange search_point_blank_range(const LoadSlot& load, double radius) {
  const LevelFire model = level_fire(load);
  PointBlankRange result{false, first_candidate, 0, 0, 0};
  double scan = 0;
  while (result.zero < search_limit) {
    result.found = lifts_path_above(model, result.zero, radius, scan, result.path_at_100);
    if (result.found) break;
    result.zero += 2;
  }
  if (!result.found) return result;
  result.highest_range = scan - 2;
  result.zero -= 2;
  result.range = far_end_within(model, result.zero, radius) - 1;
  return result;
}

void show_point_blank_range(Display& display, LoadSlot& load) {
  run_point_blank_range(display, load);
  set_colours(display, colour_roles::body);
}
