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

namespace {
constexpr int wrong_call = 2, unusable_file = 1;

// Every field of a load the program writes ends with a NUL inside its slot.
bool fields_are_terminated(const std::string& bytes) {
  for (const LoadFieldSlot& slot : load_field_slots) {
    if (std::memchr(bytes.data() + slot.offset, '\0', slot.bytes) == nullptr) return false;
  }
  return true;
}

// The load of the file, parsed and derived; false with what is wrong in problem.
bool read_load(const std::string& path, LoadSlot& load, std::string& problem) {
  std::string reason;
  std::FILE* file = open_data_stream(path, reason);
  if (!file) {
    problem = "cannot read " + path + ": " + reason;
    return false;
  }
  char bytes[load_image_size + 1];
  std::size_t count = std::fread(bytes, 1, sizeof bytes, file);
  bool failed = std::ferror(file) != 0;
  int read_error = errno;
  std::fclose(file);
  std::string content(bytes, count);
  if (failed) {
    problem = "cannot read " + path + ": " + std::strerror(read_error);
  } else if (count != load_image_size || !fields_are_terminated(content)) {
    problem = path + " is not a load file: a start.up holds one load of " +
              std::to_string(load_image_size) + " bytes";
  } else {
    load = LoadSlot{};
    take_startup_bytes(load, content);
    return true;
  }
  return false;
}

ReportOutcome refused(int status, const std::string& problem, const std::string& how) {
  return {status, "", "kordax: " + problem + how + "\n"};
}
}  // namespace

ReportOutcome report_outcome(const std::vector<std::string>& arguments) {
  ReadCall read = read_report_call(arguments);
  if (!read.problem.empty()) {
    return refused(wrong_call, read.problem, "; call " + report_usage(read.call.kind));
  }
  const ReportCall& call = read.call;
  std::string path = call.file.empty() ? find_file_name("start.up") : call.file;
  LoadSlot load;
  std::string problem;
  if (!read_load(path, load, problem)) {
    const char* how = call.file.empty()
                          ? "; run kordax in the folder of start.up or name the load file"
                          : "; name a start.up written by kordax";
    return refused(unusable_file, problem, how);
  }
  if (call.kind == ReportKind::table) {
    return {0, table_report(load, call.units, call.form), ""};
  }
  return {0, range_card_report(load, call.units, call.ranges, call.click, call.form), ""};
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
