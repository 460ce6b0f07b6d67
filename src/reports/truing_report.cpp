// The truing report: the value found, beside the load's own, and the table's path and
// come-up at the range with it, in the report's units.
#include "reports/truing_report.h"

#include "engine/readings.h"
#include "reports/range_card.h"
#include "text/code_page_437.h"

namespace {
// The value before truing: the load's velocity field, or the coefficient the model used.
double value_before(const LoadSlot& load, const ReportModel& model, TruedValue value) {
  if (value == TruedValue::muzzle_velocity) return field_decimal(load.text.muzzle_velocity);
  return model.point_mass ? model.point_mass->bc : load.ballistic_coefficient;
}

// The model and, when the velocity is trued, the coefficient it is trued with (which
// rangecard.txt may have given without a word on the command line).
std::string model_words(const ReportModel& model, ReportUnits units, TruedValue value) {
  if (!model.point_mass) return "the classic model";
  std::string drag = model.point_mass->function == DragFunction::table
                         ? "drag table " + shown_name(model.drag)
                         : std::string(model.drag == "g1" ? "G1" : "G7") + " drag";
  std::string words = "the point-mass model, " + drag;
  if (value == TruedValue::ballistic_coefficient) {
    return model.load_coefficient ? words + ", the load's own BC" : words;
  }
  words += ", BC " + value_with_unit(units, Quantity::ballistic_coefficient, model.point_mass->bc);
  return model.load_coefficient ? words + ", the load's own" : words;
}
}  // namespace

TruingReport truing_report(const LoadSlot& load, ReportUnits units, const ReportModel& model,
                           TruedValue value, SeenShot seen) {
  TruingResult result = true_chosen_model(load, model.point_mass, value, seen);
  if (result.failure != TruingFailure::none) {
    return {false, truing_failure_text(result.failure, value)};
  }
  bool velocity = value == TruedValue::muzzle_velocity;
  Quantity quantity = velocity ? Quantity::velocity : Quantity::ballistic_coefficient;
  const char* name = velocity ? "Muzzle velocity " : "Ballistic coefficient ";
  CardCorrection come_up = correction_for(-result.row.path, result.row.range, {1, false});
  std::string text = name + value_with_unit(units, quantity, result.value) + " (was " +
                     value_with_unit(units, quantity, value_before(load, model, value)) +
                     ")\nwith " + model_words(model, units, value) + "\nAt " +
                     value_with_unit(units, Quantity::range, seen.range) +
                     " the table then gives path " +
                     value_with_unit(units, Quantity::height, result.row.path) + ", come-up " +
                     number_or_dashes(ReportUnits{}, Quantity::moa, come_up.moa) + " MOA, " +
                     number_or_dashes(ReportUnits{}, Quantity::mil, come_up.mil) + " MIL\n";
  return {true, text};
}
