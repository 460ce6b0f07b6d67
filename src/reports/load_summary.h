// What the tables and range cards on standard output say about their load: the
// heading lines of the text forms, and the load's inputs and corrected values as
// JSON.
#pragma once

#include <string>
#include <vector>

#include "engine/load_state.h"
#include "engine/point_mass.h"
#include "reports/data_text.h"
#include "reports/report_units.h"

// The model a report's rows come from, and how its heading names the drag.
struct ReportModel {
  const PointMassModel* point_mass = nullptr;  // none: the classic model
  std::string drag;                            // "g1", "g7" or the drag table's file
  // The point-mass coefficient is the load's own: none was entered for this bullet
  // and drag function, which the heading says.
  bool load_coefficient = false;
};

// The cartridge text as shown, without its padding blanks.
std::string load_name(const LoadSlot& load);
// A value with its unit ("2800 ft/s"), or "--" when it is no number.
std::string value_with_unit(ReportUnits units, Quantity quantity, double value);

// The load's name, bullet, coefficients, velocities, zero, sight height, air and
// wind, one line each and no line over 60 columns for a load the editors accept;
// then, for a point-mass model, the model, its drag and each of its inputs.
std::vector<std::string> load_heading(const LoadSlot& load, ReportUnits units,
                                      const ReportModel& model = {});

// The members "load" (the cartridge and the sixteen inputs as numbers in the report's
// units), "corrected" (velocity, coefficient and wind along the bore), "model" (its
// name, and for the point-mass model its drag and inputs, null where left out), and
// beside each its units ("load_units": {"muzzle_velocity": "ft/s", ...}).
JsonMembers load_json_members(const LoadSlot& load, ReportUnits units,
                              const ReportModel& model = {});
