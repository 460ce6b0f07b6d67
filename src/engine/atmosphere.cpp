// The standard atmosphere table and the standard air at an altitude between its rows.
#include "engine/atmosphere.h"

#include "engine/readings.h"

const AtmosphereRow standard_atmosphere[atmosphere_rows] = {
    {"0", "59.0", "1", "29.53"},         {"1000", "55.4", "1.032", "28.67"},
    {"2000", "51.9", "1.065", "27.84"},  {"3000", "48.3", "1.099", "27.02"},
    {"4000", "44.7", "1.135", "26.22"},  {"5000", "41.2", "1.171", "25.44"},
    {"6000", "37.6", "1.209", "24.68"},  {"7000", "34.0", "1.247", "23.94"},
    {"8000", "30.5", "1.287", "23.21"},  {"9000", "26.9", "1.329", "22.50"},
    {"10000", "23.3", "1.371", "21.80"}, {"11000", "19.8", "1.415", "21.12"},
    {"12000", "16.2", "1.461", "20.47"}, {"13000", "12.6", "1.508", "19.82"},
    {"14000", "9.1", "1.556", "19.19"},  {"15000", "5.5", "1.606", "18.58"},
};

namespace {

// The row whose altitude is the band, or -1 when no row has it.
int atmosphere_row_of(int16_t altitude_thousands) {
  for (int row = 0; row < atmosphere_rows; ++row) {
    if (whole_reading(standard_atmosphere[row].altitude) == altitude_thousands) return row;
  }
  return -1;
}

double between(const char* from, const char* to, double fraction) {
  double start = decimal_reading(from);
  return start + (decimal_reading(to) - start) * fraction;
}

}  // namespace

StandardAir standard_air(int16_t altitude_feet, int16_t altitude_thousands) {
  constexpr int last_row = atmosphere_rows - 1;
  int row = atmosphere_row_of(altitude_thousands);
  double fraction = (altitude_feet - altitude_thousands) / 1000.0;
  // Below -999 feet no row has the band and the sea-level row holds; above the
  // last row there is nothing to move toward and that row holds.
  if (row < 0 || row == last_row) fraction = 0;
  if (row < 0) row = 0;
  const AtmosphereRow& low = standard_atmosphere[row];
  const AtmosphereRow& high = standard_atmosphere[row == last_row ? row : row + 1];
  return {between(low.temperature, high.temperature, fraction),
          between(low.bc_factor, high.bc_factor, fraction),
          between(low.pressure, high.pressure, fraction)};
}
