// Reads the report options: --table or --card, --csv or --json, --metric, the card's
// --from, --to, --every and --click, and at most one FILE. Option names are taken in
// either case, like the program's other options; a value follows its option as the
// next argument or after "=".
#include "shell/command_line.h"

#include <strings.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {
constexpr int farthest_range = 5000;  // yards or metres: far past what the model knows
constexpr int most_card_rows = 200;

enum class Option { table, card, csv, json, metric, from, to, every, click };

struct OptionName {
  const char* name;
  Option option;
  bool takes_value;
};

constexpr OptionName option_names[] = {
    {"--table", Option::table, false},   {"--card", Option::card, false},
    {"--csv", Option::csv, false},       {"--json", Option::json, false},
    {"--metric", Option::metric, false}, {"--from", Option::from, true},
    {"--to", Option::to, true},          {"--every", Option::every, true},
    {"--click", Option::click, true},
};

const OptionName* option_named(const std::string& argument) {
  std::string name = argument.substr(0, argument.find('='));
  for (const OptionName& o : option_names) {
    if (strcasecmp(name.c_str(), o.name) == 0) return &o;
  }
  return nullptr;
}

std::optional<int> whole_number(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return {};
  return value;
}

// "0.25moa", "1/4 MOA", "0.1mil": a positive size and its unit.
std::optional<ClickSize> click_size(const std::string& text) {
  const char* start = text.c_str();
  char* end = nullptr;
  double value = std::strtod(start, &end);
  if (end == start || !std::isfinite(value)) return {};
  if (*end == '/') {
    const char* denominator = end + 1;
    double divisor = std::strtod(denominator, &end);
    if (end == denominator || divisor <= 0) return {};
    value /= divisor;
  }
  while (*end == ' ') ++end;
  bool moa = strcasecmp(end, "moa") == 0;
  bool mil = strcasecmp(end, "mil") == 0 || strcasecmp(end, "mrad") == 0;
  // A click of less than 0.01 MOA or 0.001 MIL, or of more than 5 MOA or 1.5 MIL, is
  // no scope's.
  if ((!moa && !mil) || !(value >= (mil ? 0.001 : 0.01)) || value > (mil ? 1.5 : 5)) return {};
  return ClickSize{value, mil};
}

struct Reader {
  ReadCall read;
  std::string card_option;  // the first option given that only the card takes
  bool click_given = false;

  void refuse(const std::string& why) {
    if (read.problem.empty()) read.problem = why;
  }

  void take_kind(ReportKind kind) {
    if (read.call.kind != ReportKind::none && read.call.kind != kind) {
      refuse("--table and --card cannot be given together");
    }
    read.call.kind = kind;
  }

  void take_form(OutputForm form) {
    if (read.call.form != OutputForm::text && read.call.form != form) {
      refuse("--csv and --json cannot be given together");
    }
    read.call.form = form;
  }

  void take_range(int& range, const std::string& name, const std::string& value) {
    std::optional<int> number = whole_number(value);
    if (!number) {
      refuse(name + " needs a whole number of yards or metres, not '" + value + "'");
      return;
    }
    range = *number;
  }

  void take_value(const OptionName& o, const std::string& value) {
    if (card_option.empty()) card_option = o.name;
    CardRanges& r = read.call.ranges;
    if (o.option == Option::from) take_range(r.from, o.name, value);
    if (o.option == Option::to) take_range(r.to, o.name, value);
    if (o.option == Option::every) take_range(r.every, o.name, value);
    if (o.option == Option::click) {
      click_given = true;
      std::optional<ClickSize> click = click_size(value);
      if (click) {
        read.call.click = *click;
      } else {
        refuse(
            "--click needs a click of 0.01 to 5 MOA or 0.001 to 1.5 MIL, such as 0.25moa or "
            "0.1mil, not '" +
            value + "'");
      }
    }
  }

  void take_option(const OptionName& o) {
    switch (o.option) {
      case Option::table:
        take_kind(ReportKind::table);
        break;
      case Option::card:
        take_kind(ReportKind::card);
        break;
      case Option::csv:
        take_form(OutputForm::csv);
        break;
      case Option::json:
        take_form(OutputForm::json);
        break;
      case Option::metric:
        read.call.units.metric = true;
        break;
      default:
        break;
    }
  }

  void take_file(const std::string& file) {
    if (!read.call.file.empty()) refuse("only one load file can be named, not also '" + file + "'");
    read.call.file = file;
  }

  // The same default ranges serve in metres; the default click of metric scopes is
  // a tenth of a milliradian.
  void check_card() {
    CardRanges& r = read.call.ranges;
    if (!click_given && read.call.units.metric) read.call.click = {0.1, true};
    if (r.from < 0 || r.to < 0 || r.every <= 0) {
      refuse("the ranges must be 0 or more and --every at least 1");
    } else if (r.from > r.to) {
      refuse("the range list is empty: --from is beyond --to");
    } else if (r.to > farthest_range) {
      refuse("--to is beyond " + std::to_string(farthest_range) + ", past what the model knows");
    } else if ((r.to - r.from) / r.every + 1 > most_card_rows) {
      refuse("the range list holds more than " + std::to_string(most_card_rows) + " ranges");
    }
  }
};
}  // namespace

bool is_report_call(int argc, const char* const* argv) {
  return argc >= 2 && std::string_view(argv[1]).starts_with("--");
}

ReadCall read_report_call(const std::vector<std::string>& arguments) {
  Reader reader;
  bool only_files = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (only_files || argument.size() < 2 || argument[0] != '-') {
      reader.take_file(argument);
      continue;
    }
    if (argument == "--") {
      only_files = true;
      continue;
    }
    const OptionName* o = option_named(argument);
    if (!o) {
      reader.refuse("unknown option " + argument);
      continue;
    }
    std::size_t equals = argument.find('=');
    if (!o->takes_value) {
      if (equals != std::string::npos) reader.refuse(std::string(o->name) + " takes no value");
      reader.take_option(*o);
      continue;
    }
    std::string value;
    if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      value = arguments[++i];
    } else {
      reader.refuse(std::string(o->name) + " needs a value");
      continue;
    }
    reader.take_value(*o, value);
  }
  ReportCall& call = reader.read.call;
  if (call.kind == ReportKind::none) {
    reader.refuse("say which report: --table or --card");
  } else if (call.kind == ReportKind::table && !reader.card_option.empty()) {
    reader.refuse(reader.card_option + " is an option of --card only");
  } else if (call.kind == ReportKind::card) {
    reader.check_card();
  }
  return reader.read;
}

std::string report_usage(ReportKind kind) {
  const char* table = "kordax --table [--csv | --json] [--metric] [FILE]";
  const char* card =
      "kordax --card [--from N] [--to N] [--every N] [--click 0.25moa | 0.1mil] [--csv | "
      "--json] [--metric] [FILE]";
  if (kind == ReportKind::table) return table;
  if (kind == ReportKind::card) return card;
  return std::string(table) + "  or  " + card;
}
