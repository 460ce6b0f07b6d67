// Truing from the range card: the form, the solver of the card's model, the answer
// and where a value taken goes.
#include "reports/card_truing.h"

#include <cmath>
#include <cstdlib>

#include "reports/card_model.h"
#include "reports/range_card.h"
#include "screen/box_form.h"
#include "screen/keys.h"
#include "screen/screen_kit.h"
#include "system/result.h"
#include "text/number_format.h"

namespace {
// Runs the truing dialogue from form to stored value. true_from_card has the form fill a
// TruingAsked through take_truing_fields, hands it to trued to build the card's model and solve,
// then shows the value with its come-up and waits for a key. Only a Y leads to take_trued, which
// writes either the load's text field or the card's settings. The returned outcome carries the
// notice and flags telling the caller which of the two changed.
struct TruingAsked {
  TruedValue value;
  SeenShot seen;
};

// A problem carries the index of the field at fault and its message; an empty one means the form
// is accepted. The fields before a refused one are already in asked, so it is complete only after
// acceptance.
FormProblem take_truing_fields(const std::vector<FormField>& f, TruingAsked& asked) {
  char first = f[0].text.empty() ? ' ' : static_cast<char>(std::tolower(f[0].text[0]));
  if (first != 'v' && first != 'c') return {0, "Velocity or coefficient"};
  asked.value = first == 'v' ? TruedValue::muzzle_velocity : TruedValue::ballistic_coefficient;
  std::optional<double> range = number_in_text(f[1].text);
  // Written as a negated comparison so that a NaN is refused along with 0 and negative ranges.
  if (!range || !(*range > 0)) return {1, "A range in yards above 0"};
  asked.seen.range = *range;
  // Needs the range accepted just above, since a come-up angle becomes inches of path only at a
  // known range.
  std::optional<double> path = seen_path(f[2].text, asked.seen.range);
  if (!path) return {2, "A come-up such as 6.2 MIL or 21.5 MOA, or a path in inches"};
  asked.seen.path = *path;
  return {};
}

// Fails when the card's model cannot be had (its drag table unreadable, say).
Result<TruingResult> trued(const LoadSlot& load, const CardSettings& settings,
                           const TruingAsked& asked) {
  CardModelReading reading = model_of(settings, load);
  if (!reading.problem.empty()) return Failure{reading.problem};
  return true_chosen_model(load, chosen_point_mass(reading), asked.value, asked.seen);
}

std::string trued_value_text(TruedValue value, double trued) {
  return value == TruedValue::muzzle_velocity ? format_text("velocity %.0f ft/s", trued)
                                              : format_text("coefficient %.3f", trued);
}

// "come-up there 6.20 MIL, 21.3 MOA, 85 clicks Up".
std::string come_up_text(const TableRow& row, ClickSize click) {
  // The correction is opposite to the path: a shot 22.3 inches below the line of sight (-22.3)
  // needs 22.3 inches up.
  CardCorrection c = correction_for(-row.path, row.range, click);
  if (!c.known) return "no come-up there";
  const char* direction = click_direction(c.clicks, true);
  return format_text("come-up there %.2f MIL, %.2f MOA, %ld clicks%s%s", c.mil, c.moa,
                     std::labs(c.clicks), *direction ? " " : "", direction);
}

// Where the value goes: the load's field, or the card's point-mass coefficient.
TruingOutcome take_trued(LoadSlot& load, CardSettings& settings, TruedValue value, double trued) {
  TruingOutcome outcome;
  // Only a coefficient under the point-mass model goes to the settings. A velocity goes into the
  // load under either model, as does the classic model's coefficient.
  if (value == TruedValue::ballistic_coefficient && settings.model == CardModel::point_mass) {
    // To the thousandth, as coefficients are published and as the model form shows it.
    double coefficient = std::round(trued * 1000) / 1000;
    settings.point_mass.coefficient = coefficient;
    outcome.settings_changed = true;
    outcome.notice = "Taken: this bullet's " + settings.point_mass.drag + " " +
                     trued_value_text(value, coefficient);
    return outcome;
  }
  std::string text = load_field_text(value, trued);
  if (value == TruedValue::muzzle_velocity) {
    set_field_text(load.text.muzzle_velocity, sizeof load.text.muzzle_velocity, text.c_str());
  } else {
    set_field_text(load.text.ballistic_coefficient, sizeof load.text.ballistic_coefficient,
                   text.c_str());
  }
  // The texts are what was changed, so the numbers are parsed from them again before the derived
  // values are worked out.
  parse_slot_fields(load);
  derive_load(load);
  outcome.load_changed = true;
  outcome.notice = std::string("Taken into the load: ") +
                   (value == TruedValue::muzzle_velocity ? "muzzle velocity " : "coefficient ") +
                   text;
  return outcome;
}
}  // namespace

std::optional<double> seen_path(const std::string& text, double range_yards) {
  // A bare number is taken as inches with its own sign, and only other text is tried as an angle.
  // Text that is neither gives no value.
  if (std::optional<double> inches = number_in_text(text)) return inches;
  std::optional<double> come_up = angle_in_radians(text);
  if (!come_up) return {};
  return path_of_come_up(*come_up, range_yards);
}

std::string load_field_text(TruedValue value, double trued) {
  if (value == TruedValue::muzzle_velocity) return format_text("%.0f", trued);
  // Four characters: ".452" below 1, "1.21" from there.
  long thousandths = std::lround(trued * 1000);
  if (thousandths < 1000) return format_text(".%03ld", thousandths);
  return format_text("%.2f", trued);
}

TruingOutcome true_from_card(Display& display, LoadSlot& load, CardSettings& settings) {
  std::vector<FormField> fields = {
      {"True the velocity or coefficient", 11, "velocity"},
      {"At the range (yards)", 5, ""},
      {"Come-up dialled, or path (inches)", 10, ""},
  };
  TruingAsked asked{};
  if (!edit_form(display, "TRUE THE CARD TO A SHOT SEEN", fields,
                 [&asked](const auto& f) { return take_truing_fields(f, asked); })) {
    // A form that is left gives an empty outcome: no notice and neither flag set.
    return {};
  }
  Result<TruingResult> solved = trued(load, settings, asked);
  if (!solved) return {solved.error()};
  const TruingResult& result = solved.value();
  if (result.failure != TruingFailure::none) {
    return {truing_failure_text(result.failure, asked.value)};
  }
  std::string found = "Trued " + trued_value_text(asked.value, result.value);
  std::string come_up = come_up_text(result.row, settings.click);
  show_form_line(display, fields.size(), 0, found + ",");
  show_form_line(display, fields.size(), 1, come_up + ".");
  show_form_line(display, fields.size(), 2, "Take it? Y takes it, any other key leaves it.");
  // Drops keys pressed while the solver ran, so that none of them answers the question.
  flush_keyboard(display);
  char key = static_cast<char>(std::tolower(read_key(display) & 0xFF));
  if (key != 'y') return {found + ", not taken"};
  return take_trued(load, settings, asked.value, result.value);
}
