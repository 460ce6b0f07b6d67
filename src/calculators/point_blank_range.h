// PBR: the zero range that keeps the working load's path within a target's radius
// for as far as possible, and the maximum point-blank range it gives.
#pragma once

#include "engine/load_state.h"
#include "screen/display.h"

constexpr double big_game_radius = 5.0;
constexpr double varmint_radius = 2.5;

struct PointBlankRange {
  bool found;            // false: no zero below 450 yards lifts the path above the radius
  double zero;           // yards, even
  double path_at_100;    // inches, for the candidate 2 yards beyond the zero
  double highest_range;  // yards
  double range;          // yards: the last whole yard still within the radius below
};

// The search over candidate zeros for the load (level fire, no wind drift).
PointBlankRange search_point_blank_range(const LoadSlot& load, double radius);

void show_point_blank_range(Display& display, LoadSlot& load);
