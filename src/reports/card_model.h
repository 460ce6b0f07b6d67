// The trajectory model the card settings choose: none for the classic model, or the
// point-mass model with its drag function (a user's table read from its file),
// coefficient and other inputs.
#pragma once

#include <optional>
#include <string>

#include "engine/load_state.h"
#include "engine/point_mass.h"
#include "reports/card_settings.h"

struct CardModelReading {
  std::optional<PointMassModel> model;  // none: the classic model
  std::string problem;  // why a drag file gives no model ("FILE: line N: why"), or empty
};

// The model as the reports and truing take it: null for the classic model.
inline const PointMassModel* chosen_point_mass(const CardModelReading& reading) {
  return reading.model ? &*reading.model : nullptr;
}

// The coefficient is the one entered for the drag function, or the load's own.
CardModelReading model_of(const CardSettings& settings, const LoadSlot& load);
