// Reads the report options: --table, --card or --true, the forms, the units, the
// card's ranges and click, the model and its inputs, the load's database record, what
// truing saw, and at most one FILE. Option names are taken in either case, like the
// program's other options; a value follows its option as the next argument or after "=".
#include "shell/command_line.h"

#include <strings.h>

#include <string_view>

#include "text/number_format.h"

namespace {

// Turns the arguments into one ReadCall, going through them once from left to right. Each option
// is looked up by name in a table that tells whether it takes a value and which reports it suits;
// the Reader then stores its value in the call. A bad argument does not end the reading: the first
// problem is kept and the rest is still read, so the problem text has to be looked at before the
// call is used. Checks that depend on the settings beneath the options wait for combined_problem,
// which is called after read_report_call.
enum class Option {
  table,
  card,
  truing,
  csv,
  json,
  metric,
  from,
  to,
  every,
  click,
  drag,
  classic,
  bc,
  humidity,
  twist,
  length,
  latitude,
  azimuth,
  record,
  at,
  come_up,
  path,
};

// The reports an option belongs to.
constexpr unsigned for_table = 1, for_card = 2, for_truing = 4;
// One bit for each report, so a set of reports is a sum: all three make 7, and --csv, for table
// and card, has 3.
constexpr unsigned for_all = for_table | for_card | for_truing;

// The name is also what the refusals print, so a message shows this spelling in whatever case the
// option was typed.
struct OptionName {
  const char* name;
  Option option;
  bool takes_value;
  unsigned reports;
  bool point_mass_input;  // only the point-mass model takes it
};

// A new option needs its row here and also a case in take_option, or in take_value or the number
// rules if it takes a value; without one the default branch passes over it in silence.
constexpr OptionName option_names[] = {
    {"--table", Option::table, false, for_all, false},
    {"--card", Option::card, false, for_all, false},
    {"--true", Option::truing, true, for_all, false},
    {"--csv", Option::csv, false, for_table | for_card, false},
    {"--json", Option::json, false, for_table | for_card, false},
    {"--metric", Option::metric, false, for_all, false},
    {"--from", Option::from, true, for_card, false},
    {"--to", Option::to, true, for_card, false},
    {"--every", Option::every, true, for_card, false},
    {"--click", Option::click, true, for_card, false},
    {"--drag", Option::drag, true, for_all, false},
    {"--classic", Option::classic, false, for_all, false},
    {"--bc", Option::bc, true, for_all, true},
    {"--humidity", Option::humidity, true, for_all, true},
    {"--twist", Option::twist, true, for_all, true},
    {"--length", Option::length, true, for_all, true},
    {"--latitude", Option::latitude, true, for_all, true},
    {"--azimuth", Option::azimuth, true, for_all, true},
    {"--record", Option::record, true, for_all, false},
    {"--at", Option::at, true, for_truing, false},
    {"--come-up", Option::come_up, true, for_truing, false},
    {"--path", Option::path, true, for_truing, false},
};

// Only the part before the first "=" is compared, so "--from=100" finds "--from"; with no "=" the
// whole argument is. Names must match in full, and "--rec" finds nothing.
const OptionName* option_named(const std::string& argument) {
  std::string name = argument.substr(0, argument.find('='));
  for (const OptionName& o : option_names) {
    if (strcasecmp(name.c_str(), o.name) == 0) return &o;
  }
  return nullptr;
}

// No report gives 0, a mask that shares no bit with an option.
unsigned reports_of(ReportKind kind) {
  switch (kind) {
    case ReportKind::table:
      return for_table;
    case ReportKind::card:
      return for_card;
    case ReportKind::truing:
      return for_truing;
    case ReportKind::none:
      break;
  }
  return 0;
}

// Asked only about an option that does not fit the chosen report, so the mask is never for_all,
// and what is left after the two tests is table with card. An option with another mix of reports
// needs a text of its own here.
std::string reports_named(unsigned reports) {
  if (reports == for_card) return "--card only";
  if (reports == for_truing) return "--true only";
  return "--table and --card only";
}

// The test is a plain function pointer, so the lambdas in the table below can capture nothing.
struct NumberRule {
  Option option;
  const char* needs;  // what the refusal says the option needs
  bool (*sound)(double);
};

// An option listed here is read by take_number and never reaches the switch in take_value. The
// needs text is set between "needs" and ", not", so it has to read on as part of that sentence.
constexpr NumberRule number_rules[] = {
    {Option::bc, "a ballistic coefficient above 0",
     [](double v) { return model_input_sound(ModelInput::coefficient, v); }},
    {Option::humidity, "a relative humidity from 0 to 100 percent",
     [](double v) { return model_input_sound(ModelInput::humidity, v); }},
    {Option::twist, "inches a turn other than 0, negative for a left-hand twist",
     [](double v) { return model_input_sound(ModelInput::twist, v); }},
    {Option::length, "the bullet's length in inches, above 0",
     [](double v) { return model_input_sound(ModelInput::length, v); }},
    {Option::latitude, "a latitude from -90 to 90 degrees",
     [](double v) { return model_input_sound(ModelInput::latitude, v); }},
    {Option::azimuth, "an azimuth in degrees from north",
     [](double v) { return model_input_sound(ModelInput::azimuth, v); }},
    {Option::at, "a range above 0", [](double v) { return v > 0; }},
    {Option::path, "the path seen, in inches (cm with --metric), negative below",
     [](double) { return true; }},
};

// Null means that the option's value is not a plain number with a rule and that take_value reads
// it in its own way.
const NumberRule* number_rule(Option option) {
  for (const NumberRule& rule : number_rules) {
    if (rule.option == option) return &rule;
  }
  return nullptr;
}

// Holds what has to be remembered from one argument to the next. The pointers in given lead into
// the constant option table, so they stay valid as long as the program runs.
struct Reader {
  ReadCall read;
  std::vector<const OptionName*> given;
  // The settings keep only the last model chosen, so these flags are what shows that --drag and
  // --classic both came.
  bool drag_given = false, classic_given = false, bc_given = false;

  // The first reason wins. Callers may therefore go on after refusing, since later refusals cannot
  // replace the message.
  void refuse(const std::string& why) {
    if (read.problem.empty()) read.problem = why;
  }

  // The same report named twice is accepted; only two different ones clash.
  void take_kind(ReportKind kind) {
    if (read.call.kind != ReportKind::none && read.call.kind != kind) {
      refuse("--table, --card and --true cannot be given together");
    }
    read.call.kind = kind;
  }

  // Text stands for no form chosen yet, so "--csv --csv" passes and "--csv --json" is refused.
  void take_form(OutputForm form) {
    if (read.call.form != OutputForm::text && read.call.form != form) {
      refuse("--csv and --json cannot be given together");
    }
    read.call.form = form;
  }

  // A refused value leaves its field as the start settings or the defaults had it.
  void take_number(const OptionName& o, const NumberRule& rule, const std::string& value) {
    std::optional<double> number = number_in_text(value);
    if (!number || !rule.sound(*number)) {
      refuse(std::string(o.name) + " needs " + rule.needs + ", not '" + value + "'");
      return;
    }
    PointMassChoice& p = read.call.settings.point_mass;
    TruingCall& t = read.call.truing;
    switch (o.option) {
      case Option::bc:
        p.coefficient = number;
        // Tells a later --drag to keep this coefficient, so that "--bc 0.3 --drag g7" and "--drag
        // g7 --bc 0.3" end the same.
        bc_given = true;
        break;
      case Option::humidity:
        p.humidity = *number;
        break;
      case Option::twist:
        p.twist = number;
        break;
      case Option::length:
        p.length = number;
        break;
      case Option::latitude:
        p.latitude = number;
        break;
      case Option::azimuth:
        p.azimuth = number;
        break;
      case Option::at:
        t.range = number;
        break;
      case Option::path:
        t.path = number;
        break;
      default:
        break;
    }
  }

  // Only the spelling is judged here. The ranges are checked together in combined_problem, when
  // all of them are known.
  void take_range(int& range, const std::string& name, const std::string& value) {
    std::optional<int> number = whole_number_in_text(value);
    if (!number) {
      refuse(name + " needs a whole number of yards or metres, not '" + value + "'");
      return;
    }
    range = *number;
  }

  void take_trued_value(const std::string& value) {
    if (strcasecmp(value.c_str(), "velocity") == 0) {
      read.call.truing.value = TruedValue::muzzle_velocity;
    } else if (strcasecmp(value.c_str(), "bc") == 0) {
      read.call.truing.value = TruedValue::ballistic_coefficient;
    } else {
      refuse("--true needs velocity or bc, not '" + value + "'");
    }
    // Done even after a wrong word, so the call still tells which report was asked for.
    take_kind(ReportKind::truing);
  }

  void take_drag(const std::string& value) {
    // An empty value comes from "--drag=" or from an empty argument after --drag.
    if (value.empty()) {
      refuse("--drag needs g1, g7 or the name of a mach,cd file");
      return;
    }
    drag_given = true;
    PointMassChoice& p = read.call.settings.point_mass;
    // Copied before p.drag is replaced, so the two can be compared. Naming the drag already kept
    // leaves the kept coefficient alone, while naming another drops it, unless --bc was given
    // earlier; a --bc that comes later sets it afresh.
    std::string kept_drag = p.drag;
    // Naming a drag function is what chooses the point-mass model; there is no separate option for
    // it.
    read.call.settings.model = CardModel::point_mass;
    p.drag = drag_named(value);
    // A coefficient kept for the bullet is one of its own drag function's only.
    if (!bc_given && p.drag != kept_drag) p.coefficient.reset();
  }

  void take_value(const OptionName& o, const std::string& value) {
    // The number rules are asked first, so the switch below needs cases only for the other options
    // that take a value.
    if (const NumberRule* rule = number_rule(o.option)) {
      take_number(o, *rule, value);
      return;
    }
    CardRanges& r = read.call.settings.ranges;
    switch (o.option) {
      case Option::truing:
        take_trued_value(value);
        break;
      case Option::from:
        take_range(r.from, o.name, value);
        break;
      case Option::to:
        take_range(r.to, o.name, value);
        break;
      case Option::every:
        take_range(r.every, o.name, value);
        break;
      case Option::click:
        take_click(value);
        break;
      case Option::drag:
        take_drag(value);
        break;
      case Option::record:
        if (std::optional<int> number = whole_number_in_text(value)) {
          read.call.record = number;
        } else {
          refuse("--record needs the number of a load in the database, not '" + value + "'");
        }
        break;
      case Option::come_up:
        if (std::optional<double> radians = angle_in_radians(value)) {
          read.call.truing.come_up = radians;
        } else {
          refuse("--come-up needs an angle such as 6.2mil or 21.5moa, not '" + value + "'");
        }
        break;
      default:
        break;
    }
  }

  void take_click(const std::string& value) {
    // Set before the value is read, so it tells that the option was given even when its value is
    // refused.
    read.click_given = true;
    if (std::optional<ClickSize> click = click_size(value)) {
      read.call.settings.click = *click;
    } else {
      refuse(
          "--click needs a click of 0.01 to 5 MOA or 0.001 to 1.5 MIL, such as 0.25moa or "
          "0.1mil, not '" +
          value + "'");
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
      case Option::classic:
        classic_given = true;
        read.call.settings.model = CardModel::classic;
        break;
      default:
        break;
    }
  }

  void take_file(const std::string& file) {
    // An empty argument leaves the file name empty, which counts as no file named.
    if (!read.call.file.empty()) refuse("only one load file can be named, not also '" + file + "'");
    read.call.file = file;
  }

  // The index is taken by reference because a value may be the next argument: for "--from 100" it
  // is moved on to the 100, and the caller's loop then steps past it.
  void take_argument(const std::vector<std::string>& arguments, std::size_t& i) {
    const std::string& argument = arguments[i];
    const OptionName* o = option_named(argument);
    if (!o) {
      refuse("unknown option " + argument);
      return;
    }
    // Noted now but judged after the last argument, since the report may be named after its
    // options.
    given.push_back(o);
    // Only the first such option is kept, as the one combined_problem names in its message.
    if (o->point_mass_input && read.model_option.empty()) read.model_option = o->name;
    std::size_t equals = argument.find('=');
    if (!o->takes_value) {
      if (equals != std::string::npos) refuse(std::string(o->name) + " takes no value");
      take_option(*o);
      return;
    }
    if (equals != std::string::npos) {
      // Only the first "=" divides, so "--drag=a=b" gives the value "a=b", and "--drag=" gives an
      // empty one.
      take_value(*o, argument.substr(equals + 1));
    } else if (i + 1 < arguments.size()) {
      // The next argument is taken whatever it begins with, which lets "--latitude -35" work. It
      // also means that "--from --to" tries "--to" as the number and refuses it.
      take_value(*o, arguments[++i]);
    } else {
      refuse(std::string(o->name) + " needs a value");
    }
  }

  // Runs after the last argument, so options may stand in any order: "--csv --table" is as good as
  // "--table --csv".
  void check_options_fit_the_report() {
    ReportKind kind = read.call.kind;
    if (kind == ReportKind::none) {
      refuse("say which report: --table, --card or --true");
      return;
    }
    if (drag_given && classic_given) refuse("--drag and --classic cannot be given together");
    const TruingCall& t = read.call.truing;
    // Both are optionals and are tested for having been given, not for their value, so "--path 0"
    // counts.
    if (t.come_up && t.path) refuse("--come-up and --path cannot be given together");
    for (const OptionName* o : given) {
      // With --table (1), --from (2) shares no bit and is refused, while --csv (3) shares bit 1
      // and passes.
      if ((o->reports & reports_of(kind)) == 0) {
        refuse(std::string(o->name) + " is an option of " + reports_named(o->reports));
      }
    }
  }
};
}  // namespace

// The count is tested first, so argv[1] is read only when there is one. A single dash, as in "-x",
// does not make a report call.
bool is_report_call(int argc, const char* const* argv) {
  return argc >= 2 && std::string_view(argv[1]).starts_with("--");
}

ReadCall read_report_call(const std::vector<std::string>& arguments, const CardSettings& start) {
  Reader reader;
  reader.read.call.settings = start;
  bool only_files = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // A lone "-" and an empty argument are taken as files; the size test also keeps argument[0]
    // from being read on an empty string.
    if (only_files || argument.size() < 2 || argument[0] != '-') {
      reader.take_file(argument);
    } else if (argument == "--") {
      // After "--" everything is a file name, so "-- -load" names the file "-load".
      only_files = true;
    } else {
      reader.take_argument(arguments, i);
    }
  }
  reader.check_options_fit_the_report();
  return reader.read;
}

// Returns the first problem it finds and does not look at read.problem, which the caller has to
// check separately.
std::string combined_problem(const ReadCall& read) {
  const ReportCall& call = read.call;
  const PointMassChoice& p = call.settings.point_mass;
  // Only the card is laid out by these ranges, so the other reports are not refused over them.
  if (call.kind == ReportKind::card) {
    std::string ranges = ranges_problem(call.settings.ranges);
    if (!ranges.empty()) return ranges;
  }
  if (call.kind == ReportKind::truing) {
    if (!call.truing.range) return "--true needs the range the shot was seen at: --at RANGE";
    if (!call.truing.come_up && !call.truing.path) {
      return "--true needs what was seen there: --come-up ANGLE or --path INCHES";
    }
  }
  // The model may come from the start settings, so --bc without --drag is refused only if the
  // model is still classic here. The pairs of inputs below are not checked for the classic model.
  if (call.settings.model == CardModel::classic) {
    if (read.model_option.empty()) return {};
    return read.model_option + " is an input of the point-mass model: choose it with --drag g1, " +
           "g7 or FILE";
  }
  // Twist and length must both be set or both be absent, but either may come from the kept
  // settings: --length alone passes when a twist is already there.
  if (p.length && !p.twist) return "a bullet length needs the twist (--twist) for the spin drift";
  if (p.twist && !p.length)
    return "a twist needs the bullet's length (--length) for the spin drift";
  // This goes one way only: a latitude without an azimuth is accepted.
  if (p.azimuth && !p.latitude) return "an azimuth needs the latitude (--latitude) for Coriolis";
  return {};
}

std::string report_usage(ReportKind kind) {
  const char* model = "[--drag g1|g7|FILE [--bc N] ...]";
  std::string table =
      std::string("kordax --table [--csv | --json] [--metric] ") + model + " [--record N] [FILE]";
  std::string card = std::string(
                         "kordax --card [--from N] [--to N] [--every N] [--click 0.25moa | "
                         "0.1mil] [--csv | --json] [--metric] ") +
                     model + " [--record N] [FILE]";
  std::string truing = std::string(
                           "kordax --true velocity|bc --at RANGE (--come-up ANGLE | --path "
                           "INCHES) [--metric] ") +
                       model + " [--record N] [FILE]";
  if (kind == ReportKind::table) return table;
  if (kind == ReportKind::card) return card;
  if (kind == ReportKind::truing) return truing;
  return "kordax --table, --card or --true (kordax --help shows how)";
}
