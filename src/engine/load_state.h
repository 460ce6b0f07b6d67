// The working load and the second load of a comparison: their sixteen text fields
// (the 94-byte LoadImage of start.up and the databases), the numbers read from them
// and the corrections derived for barrel length, wind and atmosphere.
#pragma once

#include <cstddef>
#include <cstdint>

// The sixteen text fields laid end to end, exactly as stored on disk. Each field is
// a NUL-terminated text within its slot; bytes after the NUL carry no meaning.
struct LoadImage {
  char barrel_length[3];
  char standard_barrel[3];
  char altitude[6];
  char temperature[4];
  char pressure[6];
  char wind_speed[3];
  char wind_angle[4];
  char elevation_angle[3];
  char step_distance[4];
  char cartridge[30];
  char muzzle_velocity[5];
  char bullet_diameter[5];
  char ballistic_coefficient[5];
  char bullet_weight[4];
  char sight_height[5];
  char zero_range[4];
};
static_assert(sizeof(LoadImage) == 94, "LoadImage is the 94-byte record of start.up");

constexpr std::size_t load_image_size = sizeof(LoadImage);

// Where each field lies within the image, for code that treats the fields alike.
struct LoadFieldSlot {
  std::size_t offset;
  std::size_t bytes;
};
extern const LoadFieldSlot load_field_slots[16];

struct LoadSlot {
  LoadImage text;

  int16_t barrel_length;
  int16_t standard_barrel;
  int16_t altitude_thousands;
  double temperature;
  double pressure;
  double wind_speed;
  double wind_angle;
  int16_t elevation_angle;
  int16_t step_distance;
  double ballistic_coefficient;
  double bullet_weight;
  double sight_height;
  double zero_range;
  double bullet_diameter;

  double wind_along_bore;
  double corrected_velocity;
  double corrected_bc;

  // The drop at the zero range, kept by the table that last computed it for the
  // screens that read it later (Zero, the parameters).
  double zero_drop;
};

// The two loads of the program: slot 0 is the working load (CurrentLoad), slot 1 the
// second load of a comparison.
struct LoadSlots {
  LoadSlot slots[2] = {};
  // 1 while the comparison works on the second load; any other value names the working load.
  int16_t slot_select = 0;

  LoadSlot& current() { return slots[0]; }
  LoadSlot& second() { return slots[1]; }
  // The load slot_select names, for the code that chooses which load to work on; the
  // engine's computations take their load explicitly.
  LoadSlot& selected() { return slot_select == 1 ? slots[1] : slots[0]; }
};

// Copies raw bytes (possibly short, possibly without NULs) into an image so that
// every field ends with a NUL inside its slot and the bytes after it are zero.
LoadImage image_from_bytes(const unsigned char* bytes, std::size_t count);
// Sets one text field from a C string, cut to the field's character limit.
void set_field_text(char* field, std::size_t bytes, const char* text);

void parse_slot_fields(LoadSlot& slot);

int16_t altitude_band(const char* altitude_text);
double barrel_velocity_loss(const char* muzzle_velocity_text, int16_t barrel_length,
                            int16_t standard_barrel);
void correct_bc(LoadSlot& slot);
void derive_load(LoadSlot& slot);

// True when the trajectory model can fly the load: a positive, finite corrected
// velocity and corrected coefficient. Velocity, energy, time, drop and drift need
// no more.
bool load_can_fly(const LoadSlot& slot);
// True when the load can fly and can also be sighted in: a finite zero range other
// than 0 whose stored zero drop is a number. Only the path needs it.
bool load_can_be_sighted_in(const LoadSlot& slot);
