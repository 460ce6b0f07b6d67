// The conversions the model and the screens built on it share.
#pragma once

// Degrees in a radian as the program has it: 180 / 3.1415926.
inline constexpr double degrees_per_radian = 57.295780490442965;
// The path converts the up- or down-hill angle with this shorter divisor.
inline constexpr double hill_degrees_per_radian = 57.2957;
// Inches per yard of range to minutes of angle.
inline constexpr double moa_per_inch_per_yard = 95.493;
// Wind and target speeds are typed in miles per hour; the model works in feet per second.
inline constexpr double feet_per_second_per_mph = 1.467;
// Bullet and powder weights are typed in grains.
inline constexpr double grains_per_pound = 7000;

// Pounds of bullet per square inch of its diameter.
inline constexpr double sectional_density(double weight_grains, double diameter_inches) {
  return weight_grains / grains_per_pound / (diameter_inches * diameter_inches);
}
