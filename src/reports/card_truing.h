// Truing from the range card: the muzzle velocity or the coefficient with which the
// card's model puts the shot where it was seen, taken into the load if wanted.
#pragma once

#include <optional>
#include <string>

#include "engine/load_state.h"
#include "engine/truing.h"
#include "reports/card_settings.h"
#include "screen/display.h"

// What truing did, for the card screen's notice line.
struct TruingOutcome {
  std::string notice;
  bool load_changed = false;
  bool settings_changed = false;
};
// Asks what to true and where the shot was seen, trues the card's model, shows the
// value and the come-up it gives and asks whether to take it.
TruingOutcome true_from_card(Display& display, LoadSlot& load, CardSettings& settings);

// The path (inches, negative below the line of sight) a typed text says the shot was
// seen at the range: a come-up such as "6.2 MIL" or "21.5 moa", or inches ("-30.5").
std::optional<double> seen_path(const std::string& text, double range_yards);
// A trued value as the load's field holds it: "2745" feet a second, ".452" or "1.21".
std::string load_field_text(TruedValue value, double trued);
