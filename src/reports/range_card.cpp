// The range card: each range's come-up and wind correction worked out from the
// table's own row at that range (path and drift), as angles and whole clicks.
#include "reports/range_card.h"

#include <cmath>
#include <limits>

#include "reports/data_text.h"
#include "reports/load_summary.h"
#include "text/number_format.h"

namespace {
constexpr double pi = 3.14159265358979323846;
constexpr double inches_per_yard = 36;
constexpr double moa_per_radian = 60 * 180 / pi;  // 1 MOA is 1.0472 in at 100 yd
constexpr double mil_per_radian = 1000;           // 1 MIL is 3.6 in at 100 yd
// NaN passes through the later arithmetic unchanged, so a correction without a usable range needs
// no branch of its own: the isfinite test in correction_for catches it.
constexpr double no_number = std::numeric_limits<double>::quiet_NaN();
constexpr int card_columns = 60;

// "7 Down", "0", or dashes when there is nothing to dial.
std::string clicks_in_words(const CardCorrection& c, bool elevation) {
  if (!c.known) return "--";
  // The sign is dropped here because the direction word carries it: -7 clicks of elevation become
  // "7 Down". For 0 clicks click_direction gives an empty string and the number stands alone.
  std::string text = format_text("%ld", std::labs(c.clicks));
  const char* direction = click_direction(c.clicks, elevation);
  return *direction ? text + " " + direction : text;
}

// Wide enough for a slow load at 1000 yards or metres. A number may take all of the
// path or drift column and one less elsewhere, which keeps every line within 60.
constexpr TextColumn elevation_columns[] = {{"Range", 5, 5},  {"Path", 10, 10},  {"MOA", 7, 6},
                                            {"MIL", 7, 6},    {"Clicks", 10, 9}, {"Veloc", 6, 5},
                                            {"Energy", 7, 6}, {"Time", 7, 6}};
// The wind part uses the same widths as the elevation part for the columns they share, with Drift
// in the place of Path.
constexpr TextColumn wind_columns[] = {
    {"Range", 5, 5}, {"Drift", 10, 10}, {"MOA", 7, 6}, {"MIL", 7, 6}, {"Clicks", 10, 9}};

// The drift unsigned, with the side it carries the shot to: "3.27 L".
std::string drift_text(ReportUnits units, double drift) {
  std::string text = number_or_dashes(units, Quantity::height, std::fabs(drift));
  // The test looks at the formatted text, not at the value, so a small drift that rounds to
  // something like 0.00 gets no side letter. Dashes have no digit from 1 to 9 either and are
  // returned as they are.
  bool shown_zero = text.find_first_of("123456789") == std::string::npos;
  if (shown_zero) return text;
  return text + (drift > 0 ? " L" : " R");
}

// Angles are formatted with default units, whatever units the card itself uses.
std::string angle_text(double angle, Quantity unit) {
  return number_or_dashes(ReportUnits{}, unit, angle);
}

// Lays out the finished rows twice, first for elevation and then for wind, so both parts list the
// same ranges in the same order. Nothing is worked out here beyond formatting.
std::string text_form(const LoadSlot& load, ReportUnits units, ClickSize click,
                      const ReportModel& model, const std::vector<CardRow>& rows) {
  auto number = [units](Quantity q, double v) { return number_or_dashes(units, q, v); };
  const std::string rule = std::string(card_columns, '-') + "\n";
  std::string text = "RANGE CARD\n" + rule;
  for (const std::string& line : load_heading(load, units, model)) text += line + "\n";
  text += "Clicks of " + click_text(click) + ", rounded to the nearest whole click\n" + rule;
  text += "ELEVATION: the come-up that puts the shot on target\n";
  text += heading_line(elevation_columns);
  // A second heading line gives the units. It is blank under MOA, MIL and Clicks: the first two
  // name their own unit, and the size of a click is stated above the tables.
  text += aligned_line(elevation_columns,
                       {unit_name(units, Quantity::range), unit_name(units, Quantity::height), "",
                        "", "", unit_name(units, Quantity::velocity),
                        unit_name(units, Quantity::energy), unit_name(units, Quantity::time)});
  for (const CardRow& r : rows) {
    text += aligned_line(
        elevation_columns,
        {number(Quantity::range, r.row.range), number(Quantity::height, r.row.path),
         angle_text(r.come_up.moa, Quantity::moa), angle_text(r.come_up.mil, Quantity::mil),
         clicks_in_words(r.come_up, true), number(Quantity::velocity, r.row.velocity),
         number(Quantity::energy, r.row.energy), number(Quantity::time, r.row.time)});
  }
  text += rule + "WIND: the correction for " +
          value_with_unit(units, Quantity::wind_speed, load.wind_speed) + " at " +
          value_with_unit(units, Quantity::angle, load.wind_angle) + "\n";
  text += heading_line(wind_columns);
  text += aligned_line(wind_columns, {unit_name(units, Quantity::range),
                                      unit_name(units, Quantity::height), "", "", ""});
  for (const CardRow& r : rows) {
    text += aligned_line(
        wind_columns, {number(Quantity::range, r.row.range), drift_text(units, r.row.drift),
                       angle_text(r.wind.moa, Quantity::moa), angle_text(r.wind.mil, Quantity::mil),
                       clicks_in_words(r.wind, false)});
  }
  return text;
}

// An unknown correction leaves the cell blank where the text card shows dashes, while a known
// correction of no clicks gives 0.
std::string clicks_cell(const CardCorrection& c) {
  return c.known ? format_text("%ld", std::labs(c.clicks)) : "";
}

// Blank both for an unknown correction and for 0 clicks; the clicks cell beside it tells the two
// apart.
std::string direction_cell(const CardCorrection& c, bool elevation) {
  return c.known ? click_direction(c.clicks, elevation) : "";
}

// The heading and the row records are two separate lists of 14 cells that must keep the same
// order: a column added to one has to be added at the same place in the other. Drift keeps its
// sign here, unlike in the text form, where a letter gives the side.
std::string csv_form(ReportUnits units, ClickSize click, const std::vector<CardRow>& rows) {
  auto named = [units](const char* name, Quantity q) {
    return std::string(name) + " (" + unit_name(units, q) + ")";
  };
  std::string clicks = "(clicks of " + click_text(click) + ")";
  std::string text =
      csv_record({named("range", Quantity::range), named("path", Quantity::height), "come-up (MOA)",
                  "come-up (MIL)", "come-up " + clicks, "come-up direction",
                  named("drift", Quantity::height), "wind (MOA)", "wind (MIL)", "wind " + clicks,
                  "wind direction", named("velocity", Quantity::velocity),
                  named("energy", Quantity::energy), named("time", Quantity::time)});
  ReportUnits angles;
  for (const CardRow& r : rows) {
    text += csv_record(
        {number_text(units, Quantity::range, r.row.range),
         number_text(units, Quantity::height, r.row.path),
         number_text(angles, Quantity::moa, r.come_up.moa),
         number_text(angles, Quantity::mil, r.come_up.mil), clicks_cell(r.come_up),
         direction_cell(r.come_up, true), number_text(units, Quantity::height, r.row.drift),
         number_text(angles, Quantity::moa, r.wind.moa),
         number_text(angles, Quantity::mil, r.wind.mil), clicks_cell(r.wind),
         direction_cell(r.wind, false), number_text(units, Quantity::velocity, r.row.velocity),
         number_text(units, Quantity::energy, r.row.energy),
         number_text(units, Quantity::time, r.row.time)});
  }
  return text;
}

// The direction is null both when the correction is unknown and when it rounds to 0 clicks, so a
// reader has to look at clicks to tell them apart.
std::string correction_json(const CardCorrection& c, bool elevation) {
  ReportUnits angles;
  const char* direction = c.known ? click_direction(c.clicks, elevation) : "";
  return json_object({{"moa", json_number(number_text(angles, Quantity::moa, c.moa))},
                      {"mil", json_number(number_text(angles, Quantity::mil, c.mil))},
                      {"clicks", json_number(clicks_cell(c))},
                      {"direction", *direction ? json_string(direction) : "null"}});
}

std::string json_form(const LoadSlot& load, ReportUnits units, ClickSize click,
                      const ReportModel& model, const std::vector<CardRow>& rows) {
  auto number = [units](Quantity q, double v) { return json_number(number_text(units, q, v)); };
  JsonMembers unit_members = {{"range", json_string(unit_name(units, Quantity::range))},
                              {"path", json_string(unit_name(units, Quantity::height))},
                              {"drift", json_string(unit_name(units, Quantity::height))},
                              {"velocity", json_string(unit_name(units, Quantity::velocity))},
                              {"energy", json_string(unit_name(units, Quantity::energy))},
                              {"time", json_string(unit_name(units, Quantity::time))}};
  std::vector<std::string> row_objects;
  row_objects.reserve(rows.size());
  for (const CardRow& r : rows) {
    row_objects.push_back(json_object({{"range", number(Quantity::range, r.row.range)},
                                       {"path", number(Quantity::height, r.row.path)},
                                       {"come_up", correction_json(r.come_up, true)},
                                       {"drift", number(Quantity::height, r.row.drift)},
                                       {"wind", correction_json(r.wind, false)},
                                       {"velocity", number(Quantity::velocity, r.row.velocity)},
                                       {"energy", number(Quantity::energy, r.row.energy)},
                                       {"time", number(Quantity::time, r.row.time)}}));
  }
  // Ten significant digits keep more of a fractional click than click_text does: a third is
  // written as 0.3333333333 here and as 0.333333 there.
  std::string click_json = json_object({{"value", format_text("%.10g", click.value)},
                                        {"unit", json_string(click.mil ? "MIL" : "MOA")}});
  JsonMembers document = {{"units", json_object(unit_members)}};
  for (auto& member : load_json_members(load, units, model)) document.push_back(member);
  document.emplace_back("click", click_json);
  document.emplace_back("rows", json_array(row_objects, true));
  return json_document(document);
}
}  // namespace

// %g drops trailing zeros, so a click entered as 1/8 MOA reads "0.125 MOA". The click form of the
// card screen also starts from this text, so it has to stay in a form that click_size can read
// back.
std::string click_text(ClickSize click) {
  return format_text("%g %s", click.value, click.mil ? "MIL" : "MOA");
}

CardCorrection correction_for(double inches, double range_yards, ClickSize click) {
  double radians = range_yards > 0 ? inches / (range_yards * inches_per_yard) : no_number;
  CardCorrection c{radians * moa_per_radian, radians * mil_per_radian, 0, false};
  double in_clicks = (click.mil ? c.mil : c.moa) / click.value;
  // Beyond a long's reach there is no turret to dial either.
  c.known = std::isfinite(in_clicks) && std::fabs(in_clicks) < 1e9;
  // lround takes halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3. The limit of 1e9
  // keeps the result within a 32-bit long; when it is not met, clicks stays 0 and known must be
  // read first.
  if (c.known) c.clicks = std::lround(in_clicks);
  return c;
}

const char* click_direction(long clicks, bool elevation) {
  if (clicks == 0) return "";
  if (elevation) return clicks > 0 ? "Up" : "Down";
  return clicks > 0 ? "Right" : "Left";
}

std::vector<CardRow> card_rows(LoadSlot& load, ReportUnits units, const CardRanges& ranges,
                               ClickSize click, const ReportModel& model) {
  std::vector<double> shown_ranges;
  // The last range is included only when the steps land on it: from 100 to 500 every 150 gives
  // 100, 250 and 400. The loop ends only if every is above 0, and from above to gives no rows.
  for (int shown = ranges.from; shown <= ranges.to; shown += ranges.every) {
    shown_ranges.push_back(shown);
  }
  std::vector<CardRow> rows;
  for (const TableRow& row : rows_as_shown(load, units, shown_ranges, model)) {
    // The path is negated because a shot below the line of sight has a negative path and needs a
    // positive, Up correction. Drift is passed as it is: positive drift is to the left, and its
    // correction is positive, to the Right. Both use the row's own range in yards, not the shown
    // one.
    rows.push_back({row, correction_for(-row.path, row.range, click),
                    correction_for(row.drift, row.range, click)});
  }
  return rows;
}

// The rows are worked out once, before the form is chosen, so text, CSV and JSON hold the same
// numbers.
std::string range_card_report(LoadSlot& load, ReportUnits units, const CardRanges& ranges,
                              ClickSize click, OutputForm form, const ReportModel& model) {
  std::vector<CardRow> rows = card_rows(load, units, ranges, click, model);
  switch (form) {
    case OutputForm::csv:
      return csv_form(units, click, rows);
    case OutputForm::json:
      return json_form(load, units, click, model, rows);
    case OutputForm::text:
      // Text leaves the switch to reach the return below, so the function returns a value whatever
      // the form.
      break;
  }
  return text_form(load, units, click, model, rows);
}
