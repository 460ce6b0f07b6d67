// Runs a report call: reads the load file (start.up in the current folder unless
// one is named), derives the load as the program does at start, and writes the
// table or the range card.
#include "shell/report_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/load_state.h"
#include "reports/range_card.h"
#include "reports/table_export.h"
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
  std::string reason;
  std::FILE* file = open_data_stream(path, reason);
  if (!file) {
    read.problem = "cannot read " + path + ": " + reason;
    return read;
  }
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
}  // namespace

ReportOutcome report_outcome(const std::vector<std::string>& arguments) {
  ReadCall read = read_report_call(arguments);
  if (!read.problem.empty()) {
    return refused(wrong_call, read.problem, "; call " + report_usage(read.call.kind));
  }
  const ReportCall& call = read.call;
  std::string path = call.file.empty() ? find_file_name("start.up") : call.file;
  LoadFile file = read_load(path);
  if (!file.problem.empty()) {
    const char* how = call.file.empty()
                          ? "; run kordax in the folder of start.up or name the load file"
                          : "; name a start.up written by kordax";
    return refused(unusable_file, file.problem, how);
  }
  LoadSlot& load = file.load;
  if (call.kind == ReportKind::table) {
    if (load.step_distance <= 0) {
      return refused(unusable_file,
                     path + ": the table's step is " + std::to_string(load.step_distance),
                     "; a table needs a step of 1 or more (Environ sets it)");
    }
    return {0, table_report(load, call.units, call.form), file.note};
  }
  return {0, range_card_report(load, call.units, call.ranges, call.click, call.form), file.note};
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
