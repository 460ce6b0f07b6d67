// Runs a report call: reads the load (start.up in the current folder, a load file
// named, or a load of a database), derives it as the program does at start, lays the
// options over the card settings kept for its bullet, and writes the table, the range
// card or the trued value.
#include "shell/report_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/load_state.h"
#include "loads/load_database_file.h"
#include "reports/card_file.h"
#include "reports/card_model.h"
#include "reports/range_card.h"
#include "reports/table_export.h"
#include "reports/truing_report.h"
#include "shell/command_line.h"
#include "shell/startup_file.h"
#include "system/file_names.h"
#include "system/whole_file.h"
#include "text/code_page_437.h"

namespace {
constexpr int wrong_call = 2, unusable_file = 1;

// In the order of the load's field slots; the names of the JSON form.
constexpr const char* field_names[] = {"barrel_length",
                                       "standard_barrel",
                                       "altitude",
                                       "temperature",
                                       "pressure",
                                       "wind_speed",
                                       "wind_angle",
                                       "elevation_angle",
                                       "step_distance",
                                       "cartridge",
                                       "muzzle_velocity",
                                       "bullet_diameter",
                                       "ballistic_coefficient",
                                       "bullet_weight",
                                       "sight_height",
                                       "zero_range"};
static_assert(std::size(field_names) == std::size(load_field_slots));

// Every field of a load the program writes ends with a NUL inside its slot. One
// without it is read as the full-screen program reads it, cut by its slot's last byte;
// the note names it, and says how many more there are.
std::string unterminated_fields_note(const std::string& path, const std::string& bytes) {
  std::string note;
  int more = 0;
  for (std::size_t i = 0; i < std::size(load_field_slots); ++i) {
    const LoadFieldSlot& slot = load_field_slots[i];
    if (std::memchr(bytes.data() + slot.offset, '\0', slot.bytes) != nullptr) continue;
    if (note.empty()) {
      note = "kordax: " + shown_name(path) + ": field " + field_names[i] +
             " has no NUL within its " + std::to_string(slot.bytes) + " bytes";
    } else {
      ++more;
    }
  }
  if (note.empty()) return note;
  if (more > 0) note += " (nor have " + std::to_string(more) + " more)";
  return note + "; read without its last byte, as the program reads it at start\n";
}

struct LoadFile {
  LoadSlot load;
  std::string problem;  // why the file cannot be used; empty when it can
  std::string note;     // what was taken as the program takes it
};

// The load of the file, parsed and derived, or what is wrong with the file.
LoadFile read_load(const std::string& path) {
  LoadFile read{};
  Result<std::FILE*> opened = open_data_stream(path);
  if (!opened) {
    read.problem = "cannot read " + path + ": " + opened.error();
    return read;
  }
  std::FILE* file = opened.value();
  char bytes[load_image_size + 1];
  std::size_t count = std::fread(bytes, 1, sizeof bytes, file);
  bool failed = std::ferror(file) != 0;
  int read_error = errno;
  std::fclose(file);
  std::string content(bytes, count);
  if (failed) {
    read.problem = "cannot read " + path + ": " + std::strerror(read_error);
  } else if (count != load_image_size) {
    read.problem = path + " is not a load file: a start.up holds one load of " +
                   std::to_string(load_image_size) + " bytes";
  } else {
    read.note = unterminated_fields_note(path, content);
    take_startup_bytes(read.load, content);
  }
  return read;
}

// The problem often holds the user's words (a file name, an argument): shown so that none
// of their bytes breaks the line or reaches the terminal as a control.
ReportOutcome refused(int status, const std::string& problem, const std::string& how) {
  return {status, "", "kordax: " + shown_name(problem) + how + "\n"};
}

bool is_database_name(const std::string& file) {
  return file.size() > 4 && lower_case(file.substr(file.size() - 4)) == ".dta";
}

// The Nth load of a database, counted from 1 in the file's order: the database
// screen's page (N - 1) / 10 + 1, its load (N - 1) % 10 + 1.
LoadFile read_database_load(const std::string& path, int number) {
  LoadFile read{};
  Result<std::FILE*> opened = open_data_stream(path);
  if (!opened) {
    read.problem = "cannot read " + path + ": " + opened.error();
    return read;
  }
  std::fclose(opened.value());
  long count = record_count(path);
  LoadRecord record;
  if (number < 1 || number > count) {
    read.problem = path + " holds " + std::to_string(count) + (count == 1 ? " load" : " loads") +
                   ": there is no load " + std::to_string(number);
  } else if (!read_record(path, (number - 1) / records_per_page,
                          (number - 1) % records_per_page + 1, record)) {
    read.problem = "cannot read load " + std::to_string(number) + " of " + path;
  } else {
    std::string bytes(reinterpret_cast<const char*>(&record.image), load_image_size);
    read.note = unterminated_fields_note(path + " load " + std::to_string(number), bytes);
    take_startup_bytes(read.load, bytes);
  }
  return read;
}

// The load the call names: start.up, a load file, or a load of a database.
LoadFile load_of(const ReportCall& call, std::string& path) {
  if (call.record) {
    path = call.file.empty() ? find_file_name("kordax.dta") : named_file(call.file);
    return read_database_load(path, *call.record);
  }
  path = call.file.empty() ? find_file_name("start.up") : named_file(call.file);
  return read_load(path);
}

std::string file_problem(const ReportCall& call) {
  if (call.record && !call.file.empty() && !is_database_name(call.file)) {
    return "--record takes a load database (a .dta FILE), not '" + call.file + "'";
  }
  if (!call.record && is_database_name(call.file)) {
    return call.file + " is a load database: name its load with --record N";
  }
  return {};
}

// The card settings beside start.up (rangecard.txt) are this folder's: they serve a
// load read from here, not one named in another folder.
CardChoice settings_of(const ReportCall& call, const LoadSlot& load) {
  if (call.file.find('/') != std::string::npos) return {CardSettings{}, false};
  return settings_for(read_card_file(), load);
}

SeenShot seen_shot(const ReportCall& call) {
  const TruingCall& t = call.truing;
  double range = range_in_yards(call.units, *t.range);
  if (t.path) return {range, in_program_units(call.units, Quantity::height, *t.path)};
  return {range, path_of_come_up(*t.come_up, range)};
}

ReportOutcome report_of(const ReportCall& call, LoadSlot& load, const std::string& path,
                        const ReportModel& model) {
  const CardSettings& s = call.settings;
  switch (call.kind) {
    case ReportKind::table:
      if (load.step_distance <= 0) {
        return refused(unusable_file,
                       path + ": the table's step is " + std::to_string(load.step_distance),
                       "; a table needs a step of 1 or more (Environ sets it)");
      }
      return {0, table_report(load, call.units, call.form, model), ""};
    case ReportKind::truing: {
      TruingReport trued =
          truing_report(load, call.units, model, call.truing.value, seen_shot(call));
      if (!trued.found) return refused(unusable_file, trued.text, "");
      return {0, trued.text, ""};
    }
    default:
      return {0, range_card_report(load, call.units, s.ranges, s.click, call.form, model), ""};
  }
}
}  // namespace

ReportOutcome report_outcome(const std::vector<std::string>& arguments) {
  ReadCall first = read_report_call(arguments);
  std::string problem = first.problem.empty() ? file_problem(first.call) : first.problem;
  if (!problem.empty()) {
    return refused(wrong_call, problem, "; call " + report_usage(first.call.kind));
  }
  std::string path;
  LoadFile file = load_of(first.call, path);
  if (!file.problem.empty()) {
    const char* how = first.call.record         ? ""
                      : first.call.file.empty() ? "; run kordax in the folder of start.up or "
                                                  "name the load file"
                                                : "; name a start.up written by kordax";
    return refused(unusable_file, file.problem, how);
  }
  CardChoice choice = settings_of(first.call, file.load);
  ReadCall read = read_report_call(arguments, choice.settings);
  ReportCall& call = read.call;
  // Metric scopes click in tenths of a milliradian, unless the bullet's card says.
  if (!read.click_given && call.units.metric && !choice.own) call.settings.click = {0.1, true};
  problem = combined_problem(read);
  if (!problem.empty()) return refused(wrong_call, problem, "; call " + report_usage(call.kind));
  CardModelReading reading = model_of(call.settings, file.load);
  if (!reading.problem.empty()) return refused(unusable_file, reading.problem, "");
  ReportModel model{chosen_point_mass(reading), call.settings.point_mass.drag,
                    !call.settings.point_mass.coefficient.has_value()};
  ReportOutcome outcome = report_of(call, file.load, path, model);
  if (outcome.status == 0) outcome.error = file.note;
  return outcome;
}

int write_report(const ReportOutcome& outcome) {
  if (!outcome.error.empty()) std::fputs(outcome.error.c_str(), stderr);
  if (outcome.output.empty()) return outcome.status;
  bool written =
      std::fwrite(outcome.output.data(), 1, outcome.output.size(), stdout) == outcome.output.size();
  written = std::fflush(stdout) == 0 && written;
  if (written) return outcome.status;
  std::fprintf(stderr, "kordax: cannot write to standard output: %s\n", std::strerror(errno));
  return 1;
}
