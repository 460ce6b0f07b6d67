// The card settings of each bullet: which come back for a load, and the lines of
// the text that keeps them.
#include "reports/card_settings.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "reports/load_summary.h"
#include "text/number_format.h"

namespace {
constexpr int farthest_range = 5000;  // yards: far past what the models know
constexpr int most_card_rows = 200;
// keep_settings applies this limit as it adds an entry; reading or merging a book cuts nothing.
constexpr std::size_t most_bullets_kept = 200;
constexpr double pi = 3.14159265358979323846;
// About 3437.75, so 21.5 MOA comes to about 0.00625 radians.
constexpr double moa_per_radian = 60 * 180 / pi;
constexpr double mil_per_radian = 1000;

// Ten significant digits without trailing zeros: 168.0 becomes "168". bullet_key builds on this
// text, so another format would part loads from the entries already saved for them.
std::string number_text(double value) {
  return format_text("%.10g", value);
}

// One setting of the file: its name, its value as written (none when left out) and
// how a line's value is taken; a value the card cannot use leaves the setting as it was.
struct SettingLine {
  const char* name;
  // With no value card_book_text writes no line, and the setting reads back as the default of a
  // fresh CardSettings.
  std::optional<std::string> (*written)(const CardSettings& s);
  void (*take)(CardSettings& s, std::string_view value);
};

std::optional<std::string> optional_text(const std::optional<double>& value) {
  if (!value) return {};
  return number_text(*value);
}

// A number the input takes, or the setting as it was.
void take_number(std::optional<double>& setting, std::string_view value, ModelInput input) {
  std::optional<double> number = number_in_text(value);
  if (number && model_input_sound(input, *number)) setting = number;
}

// The ranges are checked together once the bullet's lines have all been read.
void take_range(int& range, std::string_view value) {
  // "from 1500" may arrive while to is still the default 1000, so a check made here would refuse a
  // pair that the next line makes sound.
  if (std::optional<int> number = whole_number_in_text(value)) range = *number;
}

// Lines are written in this order but looked up by name, so a file may hold them in another. A
// name must hold no blank, since take_setting_line splits at the first one.
const SettingLine setting_lines[] = {
    {"from", [](const CardSettings& s) { return std::optional(std::to_string(s.ranges.from)); },
     [](CardSettings& s, std::string_view v) { take_range(s.ranges.from, v); }},
    {"to", [](const CardSettings& s) { return std::optional(std::to_string(s.ranges.to)); },
     [](CardSettings& s, std::string_view v) { take_range(s.ranges.to, v); }},
    {"every", [](const CardSettings& s) { return std::optional(std::to_string(s.ranges.every)); },
     [](CardSettings& s, std::string_view v) { take_range(s.ranges.every, v); }},
    {"click", [](const CardSettings& s) { return std::optional(click_text(s.click)); },
     [](CardSettings& s, std::string_view v) {
       if (std::optional<ClickSize> click = click_size(std::string(v))) s.click = *click;
     }},
    {"model",
     [](const CardSettings& s) {
       return std::optional<std::string>(s.model == CardModel::classic ? "classic" : "point-mass");
     },
     [](CardSettings& s, std::string_view v) {
       if (v == "classic") s.model = CardModel::classic;
       if (v == "point-mass") s.model = CardModel::point_mass;
     }},
    {"drag", [](const CardSettings& s) { return std::optional(s.point_mass.drag); },
     [](CardSettings& s, std::string_view v) {
       if (!v.empty()) s.point_mass.drag = drag_named(v);
     }},
    {"coefficient", [](const CardSettings& s) { return optional_text(s.point_mass.coefficient); },
     [](CardSettings& s, std::string_view v) {
       take_number(s.point_mass.coefficient, v, ModelInput::coefficient);
     }},
    {"humidity", [](const CardSettings& s) { return optional_text(s.point_mass.humidity); },
     [](CardSettings& s, std::string_view v) {
       // Humidity is a plain double, while take_number fills an optional. The local one stays
       // empty when the value is refused, and the old humidity then stands.
       std::optional<double> humidity;
       take_number(humidity, v, ModelInput::humidity);
       if (humidity) s.point_mass.humidity = *humidity;
     }},
    {"twist", [](const CardSettings& s) { return optional_text(s.point_mass.twist); },
     [](CardSettings& s, std::string_view v) {
       take_number(s.point_mass.twist, v, ModelInput::twist);
     }},
    {"length", [](const CardSettings& s) { return optional_text(s.point_mass.length); },
     [](CardSettings& s, std::string_view v) {
       take_number(s.point_mass.length, v, ModelInput::length);
     }},
    {"latitude", [](const CardSettings& s) { return optional_text(s.point_mass.latitude); },
     [](CardSettings& s, std::string_view v) {
       take_number(s.point_mass.latitude, v, ModelInput::latitude);
     }},
    {"azimuth", [](const CardSettings& s) { return optional_text(s.point_mass.azimuth); },
     [](CardSettings& s, std::string_view v) {
       take_number(s.point_mass.azimuth, v, ModelInput::azimuth);
     }},
};

constexpr std::string_view bullet_line = "bullet ";

std::string_view trimmed(std::string_view text) {
  std::size_t start = text.find_first_not_of(" \t\r");
  if (start == std::string_view::npos) return {};
  std::size_t end = text.find_last_not_of(" \t\r");
  return text.substr(start, end - start + 1);
}

// Splits at the first blank only: "drag my table.csv" gives the name "drag" and the value "my
// table.csv". A name not in the table changes nothing.
void take_setting_line(CardSettings& settings, std::string_view line) {
  std::size_t blank = line.find(' ');
  std::string_view name = line.substr(0, blank);
  std::string_view value = blank == std::string_view::npos ? "" : trimmed(line.substr(blank));
  for (const SettingLine& setting : setting_lines) {
    if (name == setting.name) {
      setting.take(settings, value);
      return;
    }
  }
}

// An entry whose ranges the lines left unsound gets the usual ones back.
void settle_entry(CardEntry& entry) {
  // All three go back together: "from 1500" with no to line is beyond the default 1000, so the
  // entry gets 100 to 1000 every 100.
  if (!ranges_problem(entry.settings.ranges).empty()) entry.settings.ranges = CardSettings{}.ranges;
}
}  // namespace

bool model_input_sound(ModelInput input, double value) {
  switch (input) {
    case ModelInput::coefficient:
    case ModelInput::length:
      return value > 0;
    case ModelInput::humidity:
      return value >= 0 && value <= 100;
    case ModelInput::twist:
      return value != 0;
    case ModelInput::latitude:
      return value >= -90 && value <= 90;
    case ModelInput::azimuth:
      return true;
  }
  return false;
}

std::string bullet_key(const LoadSlot& load) {
  // Entries are matched by this exact text, so a change of weight, diameter or name makes another
  // bullet.
  std::string key = number_text(load.bullet_weight) + " " + number_text(load.bullet_diameter) +
                    " " + load_name(load);
  // One line of the file, read back the same: no control characters, no blanks at its end.
  for (char& c : key) {
    // Without the cast, bytes from 128 up would be negative where char is signed, and would be
    // blanked as well.
    if (static_cast<unsigned char>(c) < ' ') c = ' ';
  }
  // The reader trims what follows "bullet ", so a key with blanks at its ends would not match its
  // own entry after a save.
  return std::string(trimmed(key));
}

CardChoice settings_for(const CardBook& book, const LoadSlot& load) {
  std::string bullet = bullet_key(load);
  for (const CardEntry& entry : book.entries) {
    if (entry.bullet == bullet) return {entry.settings, true};
  }
  if (book.entries.empty()) return {CardSettings{}, false};
  // Ranges, click, model, drag, humidity, latitude and azimuth carry over from the latest card.
  // With the coefficient cleared below, model_of falls back on the load's own.
  CardSettings last = book.entries.back().settings;
  // The spin drift is worked out from the twist and the bullet's length together.
  last.point_mass.coefficient.reset();
  last.point_mass.twist.reset();
  last.point_mass.length.reset();
  return {last, false};
}

void keep_settings(CardBook& book, const LoadSlot& load, const CardSettings& settings) {
  std::string bullet = bullet_key(load);
  // Erasing and adding again, rather than changing in place, moves the bullet to the end:
  // settings_for takes the last entry as the latest card, and the front one is the first to be
  // dropped.
  std::erase_if(book.entries, [&bullet](const CardEntry& e) { return e.bullet == bullet; });
  book.entries.push_back({bullet, settings});
  if (book.entries.size() > most_bullets_kept) book.entries.erase(book.entries.begin());
}

CardBook merged_book(const CardBook& saved, const CardBook& held) {
  CardBook merged = saved;
  for (const CardEntry& entry : held.entries) {
    auto same_bullet = [&entry](const CardEntry& e) { return e.bullet == entry.bullet; };
    // For a bullet in both books the saved settings win, so a change just entered has to be put in
    // with keep_settings after the merge.
    if (std::ranges::none_of(saved.entries, same_bullet)) merged.entries.push_back(entry);
  }
  return merged;
}

std::string drag_named(std::string_view text) {
  for (const char* standard : {"g1", "g7"}) {
    // The size test makes "g70" a file name and keeps the comparison inside the view, which need
    // not end in a null. The lower-case form is returned because model_of compares exactly; a file
    // called g7 can still be named as "./g7".
    if (text.size() == 2 && strncasecmp(text.data(), standard, 2) == 0) return standard;
  }
  return std::string(text);
}

std::optional<ClickSize> click_size(const std::string& text) {
  const char* start = text.c_str();
  char* end = nullptr;
  double value = std::strtod(start, &end);
  if (end == start || !std::isfinite(value)) return {};
  // "1/4 MOA" reads 1, then the divisor 4, giving 0.25 with end left at " MOA".
  if (*end == '/') {
    const char* denominator = end + 1;
    double divisor = std::strtod(denominator, &end);
    // Written as a negation so that a divisor that is not a number is refused along with zero and
    // negative ones.
    if (end == denominator || !(divisor > 0)) return {};
    value /= divisor;
  }
  while (*end == ' ') ++end;
  // The whole rest of the text must be the unit, so anything after it, even a blank, gives no
  // click.
  bool moa = strcasecmp(end, "moa") == 0;
  bool mil = strcasecmp(end, "mil") == 0 || strcasecmp(end, "mrad") == 0;
  if (!moa && !mil) return {};
  // Scopes click from a hundredth of a MOA or a thousandth of a MIL to 5 MOA or 1.5 MIL.
  if (!(value >= (mil ? 0.001 : 0.01)) || value > (mil ? 1.5 : 5)) return {};
  return ClickSize{value, mil};
}

std::optional<double> angle_in_radians(const std::string& text) {
  // The first character that cannot belong to a number starts the unit: "6.2mil" splits into "6.2"
  // and "mil", giving 0.0062 radians. A bare number has no unit and is refused.
  std::size_t unit = text.find_first_not_of("+-.0123456789eE");
  if (unit == std::string::npos) return {};
  std::optional<double> value = number_in_text(std::string_view(text).substr(0, unit));
  std::size_t name = text.find_first_not_of(' ', unit);
  if (!value || name == std::string::npos) return {};
  const char* unit_name = text.c_str() + name;
  if (strcasecmp(unit_name, "moa") == 0) return *value / moa_per_radian;
  if (strcasecmp(unit_name, "mil") == 0 || strcasecmp(unit_name, "mrad") == 0) {
    return *value / mil_per_radian;
  }
  return {};
}

std::string ranges_problem(const CardRanges& r) {
  // Comes first because the row count below divides by every.
  if (r.from < 0 || r.to < 0 || r.every <= 0) {
    return "the ranges must be 0 or more and every at least 1";
  }
  if (r.from > r.to) return "the range list is empty: from is beyond to";
  if (r.to > farthest_range) {
    return "to is beyond " + std::to_string(farthest_range) + ", past what the models know";
  }
  // Both ends count: 100 to 1000 every 100 is 900 / 100 + 1 = 10 rows, while 0 to 5000 every 25 is
  // 201 and refused.
  if ((r.to - r.from) / r.every + 1 > most_card_rows) {
    return "the range list holds more than " + std::to_string(most_card_rows) + " ranges";
  }
  return {};
}

std::string card_book_text(const CardBook& book) {
  std::string text =
      "# kordax range card settings: each bullet's lines follow its own bullet line\n";
  for (const CardEntry& entry : book.entries) {
    text += std::string(bullet_line) + entry.bullet + "\n";
    for (const SettingLine& setting : setting_lines) {
      if (std::optional<std::string> value = setting.written(entry.settings)) {
        text += std::string(setting.name) + " " + *value + "\n";
      }
    }
  }
  return text;
}

CardBook card_book_from_text(std::string_view text) {
  CardBook book;
  CardEntry* entry = nullptr;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.starts_with(bullet_line)) {
      std::string bullet(trimmed(line.substr(bullet_line.size())));
      // Has to come before the erase and the push_back, since either can move the entries and
      // leave this pointer stale.
      if (entry) settle_entry(*entry);
      // When a bullet appears twice the later block replaces the earlier one whole, starting again
      // from the defaults.
      std::erase_if(book.entries, [&bullet](const CardEntry& e) { return e.bullet == bullet; });
      book.entries.push_back({bullet, CardSettings{}});
      entry = &book.entries.back();
    } else if (entry && !line.starts_with('#')) {
      // Lines before the first bullet line have no entry to go to and are passed over.
      take_setting_line(entry->settings, trimmed(line));
    }
  }
  // No bullet line follows the last entry to settle it in the loop.
  if (entry) settle_entry(*entry);
  return book;
}
