// Fuzz target: the command line of the reports on standard output, its arguments the
// input's NUL-separated pieces, beside the sample start.up, a database of two loads, a
// drag table and the sample's card settings. Every call writes its report, or one line
// on standard error and nothing else; a report holds numbers or dashes, never nan or
// inf, and its text keeps within its page.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_program.h"
#include "shell/report_command.h"
#include "text/fitted_text.h"

namespace {
std::vector<std::string> arguments_of(std::string_view input) {
  std::vector<std::string> arguments;
  std::string text = with_capital_n(input);
  std::size_t start = 0;
  while (start <= text.size() && arguments.size() < 64) {
    std::size_t end = text.find('\0', start);
    if (end == std::string::npos) end = text.size();
    arguments.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return arguments;
}

bool is_one_line(const std::string& text) {
  return text.rfind("kordax: ", 0) == 0 && text.find('\n') == text.size() - 1;
}

// The widest a line of the report may be: the card's pocket, the table's screen.
std::size_t page_width(const std::string& output) {
  if (output.rfind("RANGE CARD\n", 0) == 0) return 60;
  if (output.rfind("<<<<BALLISTIC TABLE>>>>\n", 0) == 0) return 80;
  return std::string::npos;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Display& display = fuzz_display();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  start_fuzz_run(display, input);
  std::string load = sample_startup();
  put_file("start.up", load);
  put_file("kordax.dta", load + "n" + load + "n");
  put_file("drag.csv", "mach,cd\n0,0.23\n0.9,0.25\n1,0.42\n3,0.3\n");
  put_file("rangecard.txt", "bullet 150 0.308 .308 WiNchester\nmodel point-mass\ndrag g7\n");
  ReportOutcome outcome = report_outcome(arguments_of(input));
  if (outcome.status != 0) {
    if (outcome.status != 1 && outcome.status != 2) require(display, "a status other than 0, 1, 2");
    if (!outcome.output.empty()) require(display, "a refused call wrote a report");
    if (!is_one_line(outcome.error)) require(display, "a refusal is not one line");
    return 0;
  }
  if (!outcome.error.empty() && !is_one_line(outcome.error)) require(display, "a note of lines");
  for (const char* gone_wrong : {"nan", "inf"}) {
    if (outcome.output.find(gone_wrong) != std::string::npos) {
      require(display, std::string("a report holds ") + gone_wrong + ":\n" + outcome.output);
    }
  }
  std::size_t width = page_width(outcome.output);
  if (width != std::string::npos && widest_line_cells(outcome.output) > width) {
    require(display, "a report wider than its page:\n" + outcome.output);
  }
  return 0;
}
