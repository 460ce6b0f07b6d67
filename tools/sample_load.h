// The sample working load (.308 Winchester, 150 grain, BC .418, 2800 ft/s, 24-inch
// barrels, sight 1.5, zero 200, sea level, 59 F, 29.53 inHg, 10 mph at 90 degrees,
// level, step 50) as the editors leave its sixteen texts, padded with blanks.
#pragma once

#include <array>

#include "engine/load_state.h"

// The sixteen texts in the order of the image.
using LoadTexts = std::array<const char*, 16>;

inline constexpr LoadTexts sample_texts = {
    "24",   "24",   "0    ", "59 ", "29.53",
    "10",   "90 ",  "0 ",    "50 ", ".308 Winchester              ",
    "2800", ".308", ".418",  "150", "1.5 ",
    "200"};

inline void put_texts(LoadSlot& slot, const LoadTexts& texts) {
  char* image = reinterpret_cast<char*>(&slot.text);
  for (std::size_t field = 0; field < texts.size(); ++field) {
    set_field_text(image + load_field_slots[field].offset, load_field_slots[field].bytes,
                   texts[field]);
  }
}

// A fresh load holding the texts, parsed and derived as the program does at start.
inline LoadSlot derived_load(const LoadTexts& texts) {
  LoadSlot slot{};
  put_texts(slot, texts);
  parse_slot_fields(slot);
  derive_load(slot);
  return slot;
}
