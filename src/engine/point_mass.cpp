// The point-mass trajectory: the bullet's motion integrated by fourth-order
// Runge-Kutta steps over the distance along the line of sight, in a frame whose x runs
// along the line of sight, y square to it upward and z to the right.
#include "engine/point_mass.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/readings.h"
#include "engine/units.h"

namespace {

constexpr double no_number = std::numeric_limits<double>::quiet_NaN();
constexpr double pi = 3.14159265358979323846;
constexpr double gravity = 32.17405;  // ft/s²
constexpr double feet_per_yard = 3;
constexpr double inches_per_foot = 12;
constexpr double feet_per_second_per_mile_per_hour = 5280.0 / 3600;
constexpr double earth_rotation = 7.292115e-5;  // rad/s
// The longest step along the line of sight. Measured against steps of half a foot
// over eleven loads from 850 to 3400 ft/s to 1500 yards, rows every 50: within
// 0.006 MOA in path and drift and 0.02 % in velocity, in a quarter of the time that
// 30-foot steps take; the rows fall on step ends, so no row is interpolated.
constexpr double longest_step = 150;  // feet
// The bullet is lost once it moves along the line of sight slower than this, or
// once it has flown this long (without drag it would fly on for ever).
constexpr double least_forward_speed = 50;  // ft/s
constexpr double longest_flight = 100;      // s

struct Vector {
  double x;
  double y;
  double z;
};

// Rotates a vector of the level frame (x along the ground toward the target, y up)
// into the frame of a line of sight tilted up by the angle.
Vector tilted(Vector level, double sine, double cosine) {
  return {level.x * cosine + level.y * sine, level.y * cosine - level.x * sine, level.z};
}

// Air density (lb/ft³) of moist air, by the CIPM-2007 equation: temperature in
// Fahrenheit, station pressure in inches of mercury, relative humidity in percent.
double air_density(double fahrenheit, double inches_of_mercury, double humidity) {
  double celsius = (fahrenheit - 32) * 5 / 9;
  double kelvin = celsius + 273.15;
  double pascals = inches_of_mercury * 3386.389;
  double saturation = std::exp(1.2378847e-5 * kelvin * kelvin - 1.9121316e-2 * kelvin +
                               33.93711047 - 6.3431645e3 / kelvin);
  double enhancement = 1.00062 + 3.14e-8 * pascals + 5.6e-7 * celsius * celsius;
  double vapour = humidity / 100 * enhancement * saturation / pascals;
  double p_over_t = pascals / kelvin;
  double compressibility =
      1 -
      p_over_t * (1.58123e-6 - 2.9331e-8 * celsius + 1.1043e-10 * celsius * celsius +
                  (5.707e-6 - 2.051e-8 * celsius) * vapour +
                  (1.9898e-4 - 2.376e-6 * celsius) * vapour * vapour) +
      p_over_t * p_over_t * (1.83e-11 - 0.765e-8 * vapour * vapour);
  constexpr double dry_molar_mass = 28.96546e-3;  // kg/mol
  constexpr double water_molar_mass = 18.01528e-3;
  constexpr double gas_constant = 8.314472;  // J/(mol K)
  constexpr double kilograms_per_cubic_metre_per_pound_per_cubic_foot = 16.01846337;
  double density = pascals * dry_molar_mass / (compressibility * gas_constant * kelvin) *
                   (1 - vapour * (1 - water_molar_mass / dry_molar_mass));
  return density / kilograms_per_cubic_metre_per_pound_per_cubic_foot;
}

double speed_of_sound(double fahrenheit) {
  return 49.0223 * std::sqrt(fahrenheit + 459.67);
}

// Miller's stability factor, with his corrections for velocity and air.
double stability_factor(double weight, double diameter, double twist, double length,
                        double velocity, double fahrenheit, double inches_of_mercury) {
  double twist_calibres = std::fabs(twist) / diameter;
  double length_calibres = length / diameter;
  double factor = 30 * weight /
                  (twist_calibres * twist_calibres * diameter * diameter * diameter *
                   length_calibres * (1 + length_calibres * length_calibres));
  return factor * std::cbrt(velocity / 2800) * ((fahrenheit + 460) / (59 + 460)) *
         (29.92 / inches_of_mercury);
}

// What one flight needs, in feet, seconds and the frame of the line of sight.
struct Shot {
  const DragCurve* drag;
  double drag_factor;  // drag deceleration per cd and per squared air speed, 1/ft
  double per_sound_speed;
  double velocity;
  double bullet_weight;
  double sight_height;
  double zero_range;
  Vector gravity;
  Vector wind;
  Vector twice_rotation;  // twice the earth's rotation
  double spin_drift;      // inches to the right per second to the power 1.83
  bool can_fly;
};

// The level shot without wind or Coriolis that the rifle is zeroed with.
Shot zeroing_shot(Shot shot) {
  shot.gravity = {0, -gravity, 0};
  shot.wind = {0, 0, 0};
  shot.twice_rotation = {0, 0, 0};
  return shot;
}

Vector earth_rotation_at(double latitude, double azimuth) {
  double lat = latitude * pi / 180;
  double az = azimuth * pi / 180;
  return {earth_rotation * std::cos(lat) * std::cos(az), earth_rotation * std::sin(lat),
          -earth_rotation * std::cos(lat) * std::sin(az)};
}

Shot shot_of(const LoadSlot& load, const PointMassModel& model, double muzzle_velocity, double bc) {
  double density = air_density(load.temperature, load.pressure, model.humidity);
  double sound = speed_of_sound(load.temperature);
  double hill = field_decimal(load.text.elevation_angle) * pi / 180;
  double sine = std::sin(hill);
  double cosine = std::cos(hill);
  double wind_angle = load.wind_angle * pi / 180;
  double wind = load.wind_speed * feet_per_second_per_mile_per_hour;
  Shot shot;
  shot.drag = &model.drag;
  shot.drag_factor = density * pi / (8 * 144) / bc;
  shot.per_sound_speed = 1 / sound;
  shot.velocity = barrel_corrected_velocity(load, muzzle_velocity);
  shot.bullet_weight = load.bullet_weight;
  shot.sight_height = load.sight_height / inches_per_foot;
  shot.zero_range = load.zero_range * feet_per_yard;
  shot.gravity = tilted({0, -gravity, 0}, sine, cosine);
  // Wind from the target blows toward the shooter; from the right, toward the left.
  shot.wind = tilted({-wind * std::cos(wind_angle), 0, -wind * std::sin(wind_angle)}, sine, cosine);
  shot.twice_rotation = {0, 0, 0};
  if (model.latitude) {
    Vector rotation = earth_rotation_at(*model.latitude, model.azimuth.value_or(0));
    shot.twice_rotation = tilted({2 * rotation.x, 2 * rotation.y, 2 * rotation.z}, sine, cosine);
  }
  shot.spin_drift = 0;
  if (model.twist && model.length && *model.twist != 0) {
    double sg = stability_factor(load.bullet_weight, load.bullet_diameter, *model.twist,
                                 *model.length, shot.velocity, load.temperature, load.pressure);
    // Litz: 1.25 (Sg + 1.2) t^1.83 inches, toward the twist.
    if (std::isfinite(sg)) shot.spin_drift = std::copysign(1.25 * (sg + 1.2), *model.twist);
  }
  shot.can_fly = shot.velocity > 0 && std::isfinite(shot.velocity) && bc > 0 &&
                 std::isfinite(shot.drag_factor) && shot.drag_factor >= 0 && sound > 0 &&
                 std::isfinite(shot.wind.x + shot.wind.z) && !model.drag.segments.empty();
  return shot;
}

// Time, position square to the line of sight and velocity, at a distance along it.
struct Motion {
  double t;
  double y;
  double z;
  double vx;
  double vy;
  double vz;
};

Motion launch(const Shot& shot, double bore_slope) {
  double across = 1 / std::sqrt(1 + bore_slope * bore_slope);
  return {0, -shot.sight_height, 0, shot.velocity * across, shot.velocity * bore_slope * across, 0};
}

// The rates of change of the motion per foot along the line of sight.
Motion rates(const Shot& shot, const Motion& m) {
  double rx = m.vx - shot.wind.x;
  double ry = m.vy - shot.wind.y;
  double rz = m.vz - shot.wind.z;
  double air_speed = std::sqrt(rx * rx + ry * ry + rz * rz);
  double k =
      shot.drag_factor * drag_coefficient(*shot.drag, air_speed * shot.per_sound_speed) * air_speed;
  const Vector& w = shot.twice_rotation;
  double ax = shot.gravity.x - k * rx - (w.y * m.vz - w.z * m.vy);
  double ay = shot.gravity.y - k * ry - (w.z * m.vx - w.x * m.vz);
  double az = shot.gravity.z - k * rz - (w.x * m.vy - w.y * m.vx);
  double per_vx = 1 / m.vx;
  return {per_vx, m.vy * per_vx, m.vz * per_vx, ax * per_vx, ay * per_vx, az * per_vx};
}

Motion moved(const Motion& m, const Motion& rate, double h) {
  return {m.t + h * rate.t,   m.y + h * rate.y,   m.z + h * rate.z,
          m.vx + h * rate.vx, m.vy + h * rate.vy, m.vz + h * rate.vz};
}

Motion step(const Shot& shot, const Motion& m, double h) {
  Motion k1 = rates(shot, m);
  Motion k2 = rates(shot, moved(m, k1, h / 2));
  Motion k3 = rates(shot, moved(m, k2, h / 2));
  Motion k4 = rates(shot, moved(m, k3, h));
  double sixth = h / 6;
  return {m.t + sixth * (k1.t + 2 * (k2.t + k3.t) + k4.t),
          m.y + sixth * (k1.y + 2 * (k2.y + k3.y) + k4.y),
          m.z + sixth * (k1.z + 2 * (k2.z + k3.z) + k4.z),
          m.vx + sixth * (k1.vx + 2 * (k2.vx + k3.vx) + k4.vx),
          m.vy + sixth * (k1.vy + 2 * (k2.vy + k3.vy) + k4.vy),
          m.vz + sixth * (k1.vz + 2 * (k2.vz + k3.vz) + k4.vz)};
}

bool still_flying(const Motion& m) {
  return m.vx >= least_forward_speed && m.t <= longest_flight &&
         std::isfinite(m.y + m.z + m.vy + m.vz);
}

// Flies the shot to each distance (feet along the line of sight, ascending from 0),
// keeping the motion there; returns how many of them it reached.
std::size_t fly(const Shot& shot, double bore_slope, const double* distances, std::size_t count,
                Motion* motions) {
  Motion m = launch(shot, bore_slope);
  double at = 0;
  for (std::size_t i = 0; i < count; ++i) {
    double gap = distances[i] - at;
    double steps = std::ceil(gap / longest_step);
    double h = gap / steps;
    for (double k = 0; k < steps; ++k) {
      m = step(shot, m, h);
      if (!still_flying(m)) return i;
    }
    at = distances[i];
    motions[i] = m;
  }
  return count;
}

// The height at the zero range (feet, above the line of sight) with a bore slope,
// or no number when the shot does not get there.
double height_at_zero(const Shot& shot, double bore_slope) {
  Motion m;
  return fly(shot, bore_slope, &shot.zero_range, 1, &m) == 1 ? m.y : no_number;
}

// The bore's slope to the line of sight that puts the level shot on the line of
// sight at the zero range, by secant steps; no number when none does.
double zero_bore_slope(const Shot& level_shot) {
  double range = level_shot.zero_range;
  if (!(range > 0) || !std::isfinite(range)) return no_number;
  double before = level_shot.sight_height / range;
  double height_before = height_at_zero(level_shot, before);
  double slope = before - height_before / range;
  for (int i = 0; i < 20 && std::isfinite(slope) && std::fabs(slope) < 1; ++i) {
    double height = height_at_zero(level_shot, slope);
    if (!std::isfinite(height)) return no_number;
    if (std::fabs(height) < 1e-9 || height == height_before) return slope;
    double next = slope - height * (slope - before) / (height - height_before);
    before = slope;
    height_before = height;
    slope = next;
  }
  return no_number;
}

TableRow row_at(const Shot& shot, double bore_slope, bool sighted, double range, const Motion& m) {
  double distance = range * feet_per_yard;
  double velocity = std::sqrt(m.vx * m.vx + m.vy * m.vy + m.vz * m.vz);
  double bore_line = -shot.sight_height + distance * bore_slope;
  double spin = shot.spin_drift * std::pow(m.t, 1.83);
  return {range,
          velocity,
          energy_of(velocity, shot.bullet_weight),
          m.t,
          (m.y - bore_line) * inches_per_foot,
          sighted ? m.y * inches_per_foot : no_number,
          -(m.z * inches_per_foot + spin)};
}

TableRow unreached(double range) {
  return {range, no_number, no_number, no_number, no_number, no_number, no_number};
}

// The ranges to fly to, in the order the bullet gets there: those of 0 yards or more.
std::vector<std::size_t> flight_order(std::span<const double> ranges) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    if (ranges[i] >= 0 && std::isfinite(ranges[i])) order.push_back(i);
  }
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return ranges[a] < ranges[b]; });
  return order;
}

std::vector<TableRow> rows_of(const Shot& shot, std::span<const double> ranges) {
  std::vector<TableRow> rows(ranges.size());
  for (std::size_t i = 0; i < ranges.size(); ++i) rows[i] = unreached(ranges[i]);
  if (!shot.can_fly) return rows;
  double bore_slope = zero_bore_slope(zeroing_shot(shot));
  bool sighted = std::isfinite(bore_slope);
  if (!sighted) bore_slope = 0;
  std::vector<std::size_t> order = flight_order(ranges);
  std::vector<double> distances;
  distances.reserve(order.size());
  for (std::size_t i : order) distances.push_back(ranges[i] * feet_per_yard);
  std::vector<Motion> motions(distances.size());
  std::size_t reached = fly(shot, bore_slope, distances.data(), distances.size(), motions.data());
  for (std::size_t j = 0; j < reached; ++j) {
    rows[order[j]] = row_at(shot, bore_slope, sighted, ranges[order[j]], motions[j]);
  }
  return rows;
}

}  // namespace

PointMassModel point_mass_model(DragFunction standard, double bc) {
  PointMassModel model;
  model.function = standard;
  // A table has no standard curve: without its points the model has no drag curve
  // and flies nothing.
  if (standard != DragFunction::table) {
    model.drag =
        standard_drag_curve(standard == DragFunction::g7 ? StandardDrag::g7 : StandardDrag::g1);
  }
  model.bc = bc;
  return model;
}

PointMassModel point_mass_model(const std::vector<DragPoint>& table, double bc) {
  PointMassModel model;
  model.function = DragFunction::table;
  model.drag = drag_curve(table);
  model.bc = bc;
  return model;
}

double barrel_corrected_velocity(const LoadSlot& load, double muzzle_velocity) {
  if (!std::isfinite(muzzle_velocity)) return no_number;
  // The loss goes by the whole feet per second typed in the load's field, read in 16 bits.
  std::string typed =
      std::to_string(static_cast<int>(std::clamp(muzzle_velocity, -32768.0, 32767.0)));
  return muzzle_velocity -
         barrel_velocity_loss(typed.c_str(), load.barrel_length, load.standard_barrel);
}

std::vector<TableRow> point_mass_rows_with(const LoadSlot& load, const PointMassModel& model,
                                           double muzzle_velocity, double bc,
                                           std::span<const double> ranges) {
  return rows_of(shot_of(load, model, muzzle_velocity, bc), ranges);
}

std::vector<TableRow> point_mass_rows(const LoadSlot& load, const PointMassModel& model,
                                      std::span<const double> ranges) {
  return point_mass_rows_with(load, model, field_decimal(load.text.muzzle_velocity), model.bc,
                              ranges);
}
