// Writes the sample working load (examples/start.up) with the program's own
// start.up writer, into the current directory.
#include <cstdio>
#include <string>

#include "engine/load_state.h"
#include "shell/startup_file.h"

#define SET(field, text) set_field_text(t.field, sizeof t.field, text)

int main() {
  LoadImage& t = current_load.text;
  SET(barrel_length, "24");
  SET(standard_barrel, "24");
  SET(altitude, "0    ");
  SET(temperature, "59 ");
  SET(pressure, "29.53");
  SET(wind_speed, "10");
  SET(wind_angle, "90 ");
  SET(elevation_angle, "0 ");
  SET(step_distance, "50 ");
  SET(cartridge, ".308 Winchester              ");
  SET(muzzle_velocity, "2800");
  SET(bullet_diameter, ".308");
  SET(ballistic_coefficient, ".418");
  SET(bullet_weight, "150");
  SET(sight_height, "1.5 ");
  SET(zero_range, "200");
  std::string error;
  if (!write_startup(error)) {
    std::fprintf(stderr, "make_sample_load: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
