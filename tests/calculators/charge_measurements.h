// Measurement sets of the powder charge tests and the keys that type them.
#pragma once

#include <array>
#include <string>

#include "support/scripted_console.h"

// The ten texts in input order: We, Ww, Wb, Lb, D, Lc, Lo, Hbt, Dbt, Lbl.
using ChargeTexts = std::array<std::string, 10>;

inline const ChargeTexts thirty_caliber = {"190.0", "258.0", "150.0", "1.100", ".308",
                                           "2.494", "3.250", ".000",  ".000",  "24.0"};
inline const ChargeTexts thirty_caliber_boat_tail = {"190.0", "258.0", "150.0", "1.100", ".308",
                                                     "2.494", "3.250", ".150",  ".250",  "24.0"};
inline const ChargeTexts twenty_two = {"040.0", "070.0", "055.0", "0.700", ".224",
                                       "1.760", "2.260", ".000",  ".000",  "24.0"};

// Types each text over its field (the fields start full, in overwrite mode).
inline void type_measurements(ScriptedConsole& keyboard, const ChargeTexts& texts) {
  for (const std::string& text : texts) {
    keyboard.type_text(text);
    keyboard.type(0x1C0D);
  }
}
