// The two load slots, their text image, the numbers read from the texts and the
// corrections for barrel length, wind along the bore and atmosphere.
#include "engine/load_state.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/atmosphere.h"
#include "engine/readings.h"
#include "engine/units.h"

// Turns the sixteen texts of a load into the corrected velocity and coefficient that the
// trajectory model flies. image_from_bytes tidies raw bytes into an image, parse_slot_fields reads
// numbers from its texts, and derive_load works out the corrections. That order matters, because
// derive_load uses the parsed barrel lengths, altitude band, temperature and pressure. The checks
// at the end read the results.
#define KORDAX_FIELD(name) \
  { offsetof(LoadImage, name), sizeof(LoadImage::name) }

const LoadFieldSlot load_field_slots[16] = {
    KORDAX_FIELD(barrel_length),
    KORDAX_FIELD(standard_barrel),
    KORDAX_FIELD(altitude),
    KORDAX_FIELD(temperature),
    KORDAX_FIELD(pressure),
    KORDAX_FIELD(wind_speed),
    KORDAX_FIELD(wind_angle),
    KORDAX_FIELD(elevation_angle),
    KORDAX_FIELD(step_distance),
    KORDAX_FIELD(cartridge),
    KORDAX_FIELD(muzzle_velocity),
    KORDAX_FIELD(bullet_diameter),
    KORDAX_FIELD(ballistic_coefficient),
    KORDAX_FIELD(bullet_weight),
    KORDAX_FIELD(sight_height),
    KORDAX_FIELD(zero_range),
};

#undef KORDAX_FIELD

namespace {

// Ends the field's text at its first NUL (or at the slot's last byte) and clears
// the bytes after it, so equal texts give equal images.
void close_field(unsigned char* field, std::size_t bytes) {
  // The search stops one byte early, so a slot with no NUL ends at its last byte: the five bytes
  // 12345 become 1234 and a NUL.
  unsigned char* end = std::find(field, field + bytes - 1, '\0');
  std::fill(end, field + bytes, '\0');
}

}  // namespace

LoadImage image_from_bytes(const unsigned char* bytes, std::size_t count) {
  // Starting from zeros leaves the fields beyond a short input empty.
  unsigned char raw[load_image_size] = {};
  std::memcpy(raw, bytes, std::min(count, load_image_size));
  for (const LoadFieldSlot& slot : load_field_slots) close_field(raw + slot.offset, slot.bytes);
  LoadImage image;
  std::memcpy(&image, raw, load_image_size);
  return image;
}

void set_field_text(char* field, std::size_t bytes, const char* text) {
  if (bytes == 0) return;
  std::size_t length = strnlen(text, bytes - 1);
  // Clearing comes before copying, so the text must not lie inside the field itself.
  std::memset(field, 0, bytes);
  std::memcpy(field, text, length);
}

// Leaves the derived values and the zero drop as they were, so derive_load has to follow. The
// muzzle velocity gets no number here; derive_load reads its text.
void parse_slot_fields(LoadSlot& slot) {
  const LoadImage& text = slot.text;
  slot.barrel_length = field_whole(text.barrel_length);
  slot.standard_barrel = field_whole(text.standard_barrel);
  slot.altitude_thousands = altitude_band(field_text(text.altitude).text);
  slot.temperature = field_decimal(text.temperature);
  slot.pressure = field_decimal(text.pressure);
  slot.wind_speed = field_decimal(text.wind_speed);
  slot.wind_angle = field_decimal(text.wind_angle);
  slot.elevation_angle = field_whole(text.elevation_angle);
  slot.step_distance = field_whole(text.step_distance);
  slot.ballistic_coefficient = field_decimal(text.ballistic_coefficient);
  slot.bullet_weight = field_decimal(text.bullet_weight);
  slot.sight_height = field_decimal(text.sight_height);
  slot.zero_range = field_decimal(text.zero_range);
  slot.bullet_diameter = field_decimal(text.bullet_diameter);
}

int16_t altitude_band(const char* altitude_text) {
  // 7500 gives 7000, -1500 gives -1000, and 23000 is held at 15000.
  int feet = whole_reading(altitude_text);
  // The remainder keeps the sign of the altitude, so the band moves toward zero.
  return static_cast<int16_t>(std::min(feet - feet % 1000, 15000));
}

double barrel_velocity_loss(const char* muzzle_velocity_text, int16_t barrel_length,
                            int16_t standard_barrel) {
  // The field widths keep every step inside 16 bits; division truncates toward zero.
  int over_1000 = whole_reading(muzzle_velocity_text) - 1000;
  // A velocity of 2800 gives 1800 / 500 = 3, so a rate of 20; a barrel of 20 against a standard of
  // 24 then loses 80. From 0 to 1999 the rate is 0. A barrel longer than standard makes the loss
  // negative, which raises the velocity.
  int rate = over_1000 >= 1000 ? over_1000 / 500 * 5 + 5 : over_1000 / 1000 * 5;
  return rate * (standard_barrel - barrel_length);
}

void correct_bc(LoadSlot& slot) {
  StandardAir air = standard_air(field_whole(slot.text.altitude), slot.altitude_thousands);
  // Standard conditions make both factors 1. At sea level, 80 degrees against the standard 59.0
  // gives 1 + 21 / 518.4, about 1.04.
  double temperature_factor = 1 + (slot.temperature - air.temperature) / (air.temperature + 459.4);
  double pressure_factor = 1 - (slot.pressure - air.pressure) / air.pressure;
  slot.corrected_bc =
      slot.ballistic_coefficient * temperature_factor * pressure_factor * air.bc_factor;
}

void derive_load(LoadSlot& slot) {
  const LoadImage& text = slot.text;
  // At angle 0 a 10 mph wind gives 14.67 feet per second, which is taken off the velocity below;
  // at 180 degrees it is added.
  slot.wind_along_bore = std::cos(field_decimal(text.wind_angle) / degrees_per_radian) *
                         (field_decimal(text.wind_speed) * feet_per_second_per_mph);
  slot.corrected_velocity = field_decimal(text.muzzle_velocity) -
                            barrel_velocity_loss(field_text(text.muzzle_velocity).text,
                                                 slot.barrel_length, slot.standard_barrel) -
                            slot.wind_along_bore;
  correct_bc(slot);
}

bool load_can_fly(const LoadSlot& slot) {
  return slot.corrected_velocity > 0 && slot.corrected_bc > 0 &&
         std::isfinite(slot.corrected_velocity) && std::isfinite(slot.corrected_bc);
}

bool load_can_be_sighted_in(const LoadSlot& slot) {
  // The path divides by the zero range, and the zero drop must already be stored for this load.
  return load_can_fly(slot) && slot.zero_range != 0 && std::isfinite(slot.zero_range) &&
         std::isfinite(slot.zero_drop);
}
