// Statistics of one group of shots: center, spread, size on centers, the first
// three and first five shots, the running table and the scatter about the center.
#pragma once

#include <cstdint>

constexpr int max_group_shots = 10;

// Inches from the point of aim: x left (-) or right (+), y below (-) or above (+).
struct GroupShot {
  float x;
  float y;
};

// The group of the shots up to and including one shot.
struct RunningGroup {
  float center_x;
  float center_y;
  float size;
};

// The shots in the order entered, with the sums kept while they were entered.
struct ShotGroup {
  int16_t count = 0;
  GroupShot shots[max_group_shots] = {};
  double sum_x = 0, sum_y = 0;
  double sum3_x = 0, sum3_y = 0;  // just after the third shot
  double sum5_x = 0, sum5_y = 0;  // just after the fifth
};

// The first three or first five shots of a larger group.
struct FirstShots {
  bool present = false;
  double center_x = 0, center_y = 0;
  double size = 0;
};

struct GroupStatistics {
  double mean_x = 0, mean_y = 0;
  float max_x = 0, min_x = 0, max_y = 0, min_y = 0;
  double vertical_spread = 0, horizontal_spread = 0;
  double group_size = 0;  // the largest center-to-center distance
  FirstShots first_three, first_five;
  bool has_scatter = false;  // a single shot has no variance
  double variance_x = 0, variance_y = 0, total_variation = 0;
  double sd_x = 0, sd_y = 0, total_sd = 0;
};

void add_shot(ShotGroup& group, GroupShot shot);
GroupStatistics group_statistics(const ShotGroup& group);
// Entry k holds the center and size of the first k + 1 shots, in float arithmetic.
void running_table(const ShotGroup& group, RunningGroup (&table)[max_group_shots]);

const char* above_or_below(double y);
const char* high_or_low(double y);
const char* right_or_left(double x);
