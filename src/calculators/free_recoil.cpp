// Recoil: the terminal performance table (momentum and optimum game weight to 500
// yards), then the charge and rifle weight, and the free recoil they give.
#include "calculators/free_recoil.h"

#include <cmath>
#include <string>

#include "engine/load_state.h"
#include "engine/readings.h"
#include "engine/trajectory.h"
#include "engine/units.h"
#include "screen/checked_field.h"
#include "screen/colours.h"
#include "screen/screen_kit.h"
#include "text/fitted_text.h"

namespace {

constexpr int first_table_row = 16;
constexpr int table_ranges_yards[] = {0, 100, 200, 300, 400, 500};

// Both weights share this layout and differ only in their row. Column 46 is where draw_form leaves
// the starting text, and the five cells match the six-character buffers of run_free_recoil, less
// the terminator. Refusing a text that reads as zero also keeps a zero rifle weight out of the
// division in free_recoil_energy.
constexpr CheckedField weight_field(int row) {
  return CheckedField{.row = row,
                      .marker = "->",
                      .marker_column = 42,
                      .marker_colours = colour_roles::field_mark,
                      .blank_column = 46,
                      .blank_width = 6,
                      .field_colours = colour_roles::plain,
                      .field_column = 46,
                      .cells = 5,
                      .error_text = "ERROR",
                      .error_column = 55,
                      .marker_erased_before_refusal = false,
                      .accepted_colours = colour_roles::highlight,
                      .refused = reads_as_zero};
}

// Each label is padded to 45 characters, so the starting text lands in column 46, where
// weight_field edits it. Row 10, between the two rules, stays empty for the line show_recoil
// writes later.
void draw_form(Display& display, const char* charge, const char* rifle_weight) {
  clear_screen(display);
  draw_box(display, {{2, 15}, {4, 62}}, colour_roles::box_frame);
  write_line(display, "FREE RECOIL AND BULLET PERFORMANCE", 3, LineAlignment::centred,
             colour_roles::box_text);
  set_colours(display, colour_roles::body);
  set_text_position(display, {7, 1});
  write_text(display, "    Enter Weight of Charge (grains):         ");
  set_colours(display, colour_roles::highlight);
  write_text(display, charge);
  set_colours(display, colour_roles::body);
  set_text_position(display, {8, 1});
  write_text(display, "    Enter Weight of Rifle (pounds):          ");
  set_colours(display, colour_roles::highlight);
  write_text(display, rifle_weight);
  set_text_position(display, {9, 1});
  write_text(display, rule_line);
  set_text_position(display, {11, 1});
  write_text(display, rule_line);
  write_line(display, "TERMINAL BULLET PERFORMANCE", 12, LineAlignment::centred,
             colour_roles::heading);
}

// Where the momentum and the game weight start and the cells they may fill: up to
// the next, and inside the table's frame.
constexpr int momentum_column = 29, game_weight_column = 54, frame_column = 76;
// The rooms are differences of start columns: 54 - 29 gives the momentum 25 cells and 76 - 54
// gives the game weight 22, the last of them just inside the frame. Moving a column changes the
// rooms with it.
constexpr std::size_t momentum_room = game_weight_column - momentum_column,
                      game_weight_room = frame_column - game_weight_column;

// The muzzle row and the recoil need only the muzzle velocity and the weights; the
// rows down range need a load the model can fly.
bool has_muzzle_velocity(const LoadSlot& load) {
  // A NaN already fails the comparison with 0; the second test turns away infinity.
  return load.corrected_velocity > 0 && std::isfinite(load.corrected_velocity);
}

// Range 0 stands for the muzzle. The row is written in whatever colours are current, so the caller
// sets them first.
void write_table_row(Display& display, const LoadSlot& load, int screen_row, int range) {
  set_text_position(display, {screen_row, 9});
  write_text(display, range == 0 ? std::string("Muzzle") : format_text("%d Yards", range));
  set_text_position(display, {screen_row, momentum_column});
  // The test differs by row: a load with a velocity that cannot be flown still gets its muzzle
  // figures, with dashes in the rows below.
  if (range == 0 ? !has_muzzle_velocity(load) : !load_can_fly(load)) {
    write_text(display, "----");
    set_text_position(display, {screen_row, game_weight_column});
    write_text(display, "----");
    return;
  }
  // The muzzle takes the corrected velocity directly, because velocity_at may only be asked about
  // a load that passed load_can_fly.
  double velocity =
      range == 0 ? load.corrected_velocity : velocity_at(load, load.corrected_velocity, range);
  // The muzzle row's game weight is worked from the velocity as typed.
  double game_velocity = range == 0 ? field_decimal(load.text.muzzle_velocity) : velocity;
  write_text(display, fitted_text(momentum_room, "%3.1f pounds/feet",
                                  bullet_momentum(velocity, load.bullet_weight)));
  set_text_position(display, {screen_row, game_weight_column});
  write_text(display, fitted_text(game_weight_room, "%4.0f pounds",
                                  optimum_game_weight(game_velocity, load.bullet_weight)));
}

void draw_performance_table(Display& display, const LoadSlot& load) {
  draw_box(display, {{13, 2}, {22, 76}}, colour_roles::box_frame);
  write_line(display, "    RANGE                MOMENTUM           OPTIMUM GAME WEIGHT", 14,
             LineAlignment::centred, colour_roles::box_text);
  set_colours(display, colour_roles::box_text);
  set_text_position(display, {15, 7});
  write_text(display, "  ──────────────────────────────────────────────────────────────");
  set_colours(display, colour_roles::box_note);
  int screen_row = first_table_row;
  // Six ranges fill rows 16 to 21, exactly the space between the heading's rule on row 15 and the
  // frame's bottom on row 22. A seventh range would overwrite the frame.
  for (int range : table_ranges_yards) write_table_row(display, load, screen_row++, range);
  set_background_of(display, colour_roles::body);
}

constexpr int recoil_column = 7;

// The + 1 counts the starting column itself: with 80 cells to a line, columns 7 to 80 leave room
// for 74.
std::string recoil_text(const LoadSlot& load, double charge, double rifle_weight) {
  if (!has_muzzle_velocity(load)) return " This load has no velocity to work a free recoil from. ";
  return fitted_text(
      line_cells - recoil_column + 1,
      " Free Recoil of this Rifle/load combination is %2.1f foot/pounds. ",
      free_recoil_energy(load.bullet_weight, charge, load.corrected_velocity, rifle_weight));
}

void show_recoil(Display& display, const LoadSlot& load, double charge, double rifle_weight) {
  set_text_position(display, {10, recoil_column});
  set_colours(display, colour_roles::box_text);
  write_text(display, recoil_text(load, charge, rifle_weight));
  set_background_of(display, colour_roles::body);
  show_return_banner(display);
  // Dropping keys typed ahead keeps one of them from dismissing the result before it is read.
  flush_keyboard(display);
  read_key(display);
}

void run_free_recoil(Display& display, const LoadSlot& load) {
  // Both starting texts read as zero, which weight_field refuses, so each weight has to be typed
  // in before the recoil is worked.
  char charge[6] = "00.0";
  char rifle_weight[6] = "0.00";
  draw_form(display, charge, rifle_weight);
  draw_performance_table(display, load);
  flush_keyboard_but_paste(display);
  // Fields and buffers are paired by position: row 7 with the charge, row 8 with the rifle weight.
  // Keep the two arrays in the same order.
  const CheckedField fields[] = {weight_field(7), weight_field(8)};
  char* const buffers[] = {charge, rifle_weight};
  if (!enter_checked_fields(display, fields, buffers)) return;
  show_recoil(display, load, decimal_reading(charge), decimal_reading(rifle_weight));
}
}  // namespace

double bullet_momentum(double velocity, double weight) {
  // With 7000 grains to the pound, 150 grains at 2800 feet/second give 2800 * 150 / 7000 = 60.0.
  return velocity * weight / grains_per_pound;
}

double optimum_game_weight(double velocity, double weight) {
  // Doubling the velocity multiplies the result by 8, doubling the weight by 4. A 150 grain bullet
  // at 2800 feet/second comes to about 741 pounds.
  return velocity * velocity * velocity * weight * weight * 1.5012e-12;
}

double free_recoil_energy(double bullet_weight, double charge, double velocity,
                          double rifle_weight) {
  // The powder gases are taken to leave the muzzle at 1.75 times the bullet's speed.
  double impulse = (bullet_weight / grains_per_pound + 1.75 * charge / grains_per_pound) * velocity;
  // The rifle weight must not be zero. For a 150 grain bullet, 50 grains of powder, 2800
  // feet/second and an 8 pound rifle, the impulse is (150 + 87.5) / 7000 * 2800 = 95, and 95 * 95
  // / (8 * 64.348) gives about 17.5.
  return impulse * impulse / (rifle_weight * 64.348);
}

// The work sits in run_free_recoil so that its early return, when entry is abandoned, also passes
// through the colour reset here.
void show_free_recoil(Display& display, const LoadSlot& load) {
  run_free_recoil(display, load);
  set_text_colour_of(display, colour_roles::body);
}
