// The closed-form trajectory model: velocity, energy, time of flight, drop, path
// and wind drift at a range, and the row recipe every ballistic table uses.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/load_state.h"

// Each computation takes the load it computes for: its coefficient, its wind along
// the bore or its hill angle come from that load and from nothing else.
double retardation_coefficient(const LoadSlot& load);
double velocity_at(const LoadSlot& load, double launch_velocity, double range);
double energy_of(double velocity, double bullet_weight);
double drop_at(const LoadSlot& load, double corrected_velocity, double range);
double path_at(const LoadSlot& load, double drop, double sight_height, double range,
               double zero_range, double zero_drop);

// The parts of the path and the drift that do not change along a trajectory, for
// code that computes many points of one load: the cosine of the load's hill angle
// and the crosswind in inches per second.
double hill_cosine(const LoadSlot& load);
double sighted_path(double drop, double hill_cosine, double sight_height, double range,
                    double zero_range, double zero_drop);
double crosswind_speed(double wind_speed, double wind_angle);
double drift_in_crosswind(double crosswind, double launch_velocity, double range, double time);

// The model with a coefficient the caller chose: the graph, the point-blank search
// and the target lead each decide by their own speed test whether a load is slow.
double chosen_coefficient(double corrected_bc, bool slow_load);
struct Flight {
  double velocity;
  double time;
  double drop;
};
Flight flight_at(double k, double launch_velocity, double range);

struct TableRow {
  double range;
  double velocity;
  double energy;
  double time;
  double drop;
  double path;
  double drift;
};

// Stores the drop at the zero range in the load (before a table's first row).
void store_zero_drop(LoadSlot& load);

// What every row of one load's table shares, taken from the load once per table
// (after its zero drop is stored): the rows then cost one exp each.
struct TableSetup {
  double k;
  double launch_velocity;
  double bullet_weight;
  double hill_cosine;
  double sight_height;
  double zero_range;
  double zero_drop;
  double crosswind;
  bool can_fly;
  bool can_be_sighted_in;
};
TableSetup table_setup(const LoadSlot& load);

// One row of a ballistic table at range x for the load, using its stored zero
// drop.
TableRow table_row(const TableSetup& setup, double range);
TableRow table_row(const LoadSlot& load, double range);

// The ranges of a ballistic table: 0, s, 2s, ... up to ten steps. A step of zero
// gives eleven rows at the muzzle; a negative step gives none.
std::vector<double> table_ranges(int16_t step_distance);
// The row as the tables show it: "no number" (NaN) for the values the load cannot
// give, every one but the range when it cannot fly, the path when it cannot be
// sighted in. The others are the row recipe's.
TableRow shown_row(const TableSetup& setup, double range);
TableRow shown_row(const LoadSlot& load, double range);
