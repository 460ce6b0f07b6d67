// From the card settings to the point-mass model, reading a user's drag table.
#include "reports/card_model.h"

#include "engine/drag_table.h"
#include "system/whole_file.h"
#include "text/code_page_437.h"

namespace {
// A drag table of a thousand Mach numbers is far less than this.
constexpr std::size_t largest_drag_file = 1 << 20;

void add_inputs(PointMassModel& model, const PointMassChoice& choice) {
  model.humidity = choice.humidity;
  model.twist = choice.twist;
  model.length = choice.length;
  model.latitude = choice.latitude;
  model.azimuth = choice.azimuth;
}
}  // namespace

CardModelReading model_of(const CardSettings& settings, const LoadSlot& load) {
  if (settings.model == CardModel::classic) return {};
  const PointMassChoice& choice = settings.point_mass;
  double bc = choice.coefficient.value_or(load.ballistic_coefficient);
  CardModelReading reading;
  if (choice.drag == "g1" || choice.drag == "g7") {
    reading.model = point_mass_model(choice.drag == "g7" ? DragFunction::g7 : DragFunction::g1, bc);
  } else {
    Result<std::string> read = read_data_file(choice.drag);
    if (!read) return {{}, shown_name("cannot read " + choice.drag + ": " + read.error())};
    const std::string& text = read.value();
    if (text.size() > largest_drag_file) {
      return {{}, shown_name(choice.drag + ": too large for a drag table")};
    }
    DragTableReading table = read_drag_table(text);
    if (table.points.empty()) {
      // The problem may quote the file's own text.
      return {
          {},
          shown_name(choice.drag + ": line " + std::to_string(table.line) + ": " + table.problem)};
    }
    reading.model = point_mass_model(table.points, bc);
  }
  add_inputs(*reading.model, choice);
  return reading;
}
