// The standard atmosphere, one row per 1000 feet from sea level to 15000 feet,
// kept as decimal texts and used through the decimal reading.
#pragma once

#include <cstdint>

struct AtmosphereRow {
  const char* altitude;
  const char* temperature;
  const char* bc_factor;
  const char* pressure;
};

constexpr int atmosphere_rows = 16;
extern const AtmosphereRow standard_atmosphere[atmosphere_rows];

// Standard temperature, coefficient factor and pressure at an altitude, taken
// along the table's intervals; altitudes outside the table hold its end rows.
struct StandardAir {
  double temperature;
  double bc_factor;
  double pressure;
};
StandardAir standard_air(int16_t altitude_feet, int16_t altitude_thousands);
