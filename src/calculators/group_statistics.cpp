// Statistics of one group of shots: the whole group in double precision, the
// running table in float as the shots are taken one by one.
#include "calculators/group_statistics.h"

#include <cmath>

namespace {
// Both coordinates are widened before the subtraction, so the difference is not rounded to float
// first.
double distance(GroupShot a, GroupShot b) {
  double dx = std::fabs(static_cast<double>(a.x) - static_cast<double>(b.x));
  double dy = std::fabs(static_cast<double>(a.y) - static_cast<double>(b.y));
  return std::sqrt(dx * dx + dy * dy);
}

// Serves running_table only; because its differences are rounded to float, its last digits may
// differ from those of distance.
float float_distance(GroupShot a, GroupShot b) {
  float dx = std::fabs(a.x - b.x);
  float dy = std::fabs(a.y - b.y);
  return std::sqrt(dx * dx + dy * dy);
}

// The largest distance over the ordered pairs among the first count shots.
double largest_distance(const ShotGroup& group, int count) {
  // Starting from 0 gives a single shot a size of 0, as it has no pair to measure.
  double largest = 0;
  for (int i = 0; i < count; ++i) {
    for (int j = 0; j < count; ++j) {
      if (i == j) continue;
      double d = distance(group.shots[i], group.shots[j]);
      if (d >= largest) largest = d;
    }
  }
  return largest;
}

// The sums must be those of exactly the first count shots, which is why the caller passes the ones
// add_shot saved. A group of exactly count shots is not present, since its figures would equal
// those of the whole group.
FirstShots first_shots(const ShotGroup& group, int count, double sum_x, double sum_y) {
  FirstShots first;
  first.present = group.count > count;
  if (!first.present) return first;
  first.center_x = sum_x / count;
  first.center_y = sum_y / count;
  first.size = largest_distance(group, count);
  return first;
}

// Needs at least one shot, because shot 0 seeds all four extremes; group_statistics returns before
// this call for an empty group.
void find_extremes(const ShotGroup& group, GroupStatistics& s) {
  s.max_x = s.min_x = group.shots[0].x;
  s.max_y = s.min_y = group.shots[0].y;
  for (int i = 1; i < group.count; ++i) {
    const GroupShot& shot = group.shots[i];
    if (shot.x > s.max_x) s.max_x = shot.x;
    if (shot.x < s.min_x) s.min_x = shot.x;
    if (shot.y > s.max_y) s.max_y = shot.y;
    if (shot.y < s.min_y) s.min_y = shot.y;
  }
  s.vertical_spread = static_cast<double>(s.max_y) - static_cast<double>(s.min_y);
  s.horizontal_spread = static_cast<double>(s.max_x) - static_cast<double>(s.min_x);
}

// Sample variance about the group center (divisor N - 1), so it needs two shots.
void find_scatter(const ShotGroup& group, GroupStatistics& s) {
  s.has_scatter = group.count > 1;
  if (!s.has_scatter) return;
  // For x values 1 and 3 the mean is 2, the squares add up to 1 + 1 = 2, and dividing by N - 1 = 1
  // gives a variance of 2.
  double squares_x = 0, squares_y = 0;
  for (int i = 0; i < group.count; ++i) {
    double dx = group.shots[i].x - s.mean_x;
    double dy = group.shots[i].y - s.mean_y;
    squares_x += dx * dx;
    squares_y += dy * dy;
  }
  s.variance_x = squares_x / (group.count - 1);
  s.variance_y = squares_y / (group.count - 1);
  // The two variances are joined as the legs of a right triangle: 3 and 4 give 5, and total_sd is
  // then the root of 5, about 2.236.
  s.total_variation = std::sqrt(s.variance_x * s.variance_x + s.variance_y * s.variance_y);
  s.sd_x = std::sqrt(s.variance_x);
  s.sd_y = std::sqrt(s.variance_y);
  s.total_sd = std::sqrt(s.total_variation);
}
}  // namespace

void add_shot(ShotGroup& group, GroupShot shot) {
  // A shot beyond the tenth is dropped without notice, leaving the count and sums as they were.
  if (group.count >= max_group_shots) return;
  group.shots[group.count++] = shot;
  group.sum_x += shot.x;
  group.sum_y += shot.y;
  // The count has already been raised, so this holds only while the third shot is being added;
  // later shots leave the saved sums alone.
  if (group.count == 3) {
    group.sum3_x = group.sum_x;
    group.sum3_y = group.sum_y;
  }
  if (group.count == 5) {
    group.sum5_x = group.sum_x;
    group.sum5_y = group.sum_y;
  }
}

GroupStatistics group_statistics(const ShotGroup& group) {
  GroupStatistics s;
  // An empty group returns all zeros with its flags false, which avoids dividing by zero below.
  if (group.count < 1) return s;
  s.mean_x = group.sum_x / group.count;
  s.mean_y = group.sum_y / group.count;
  find_extremes(group, s);
  s.group_size = largest_distance(group, group.count);
  s.first_three = first_shots(group, 3, group.sum3_x, group.sum3_y);
  s.first_five = first_shots(group, 5, group.sum5_x, group.sum5_y);
  // Must come after the means are set, since the deviations are taken from them.
  find_scatter(group, s);
  return s;
}

// Fills only the first group.count entries and leaves the rest of the table untouched.
void running_table(const ShotGroup& group, RunningGroup (&table)[max_group_shots]) {
  float sum_x = 0, sum_y = 0;
  float longest = 0;  // kept from one shot to the next
  for (int k = 0; k < group.count; ++k) {
    sum_x += group.shots[k].x;
    sum_y += group.shots[k].y;
    RunningGroup& entry = table[k];
    entry.center_x = sum_x / static_cast<float>(k + 1);
    entry.center_y = sum_y / static_cast<float>(k + 1);
    entry.size = 0;
    for (int i = 0; i <= k; ++i) {
      for (int j = 0; j <= k; ++j) {
        if (i == j) continue;
        float d = float_distance(group.shots[i], group.shots[j]);
        // Since longest is not reset, the test must accept equality. With shots at x = 0, 3 and 1
        // on one level, the third shot widens nothing, but the rescan meets the old distance 3
        // again and stores it; a strict test would leave that entry's size at 0.
        if (d >= longest) longest = entry.size = d;
      }
    }
  }
}

// Exactly 0 counts as above, and likewise as high and right in the two functions below.
const char* above_or_below(double y) {
  return y >= 0 ? "above" : "below";
}

const char* high_or_low(double y) {
  return y >= 0 ? "high" : "low";
}

const char* right_or_left(double x) {
  return x >= 0 ? "right" : "left";
}
