// Which first arguments are answered with the usage or the version, and the usage's shape.
#include "shell/information_options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {
// The tests put a program name in front of a list of arguments, as argv[0], and look at what
// information_for returns, where a null pointer means that the arguments ask for no information.
// One test compares whole answers over a table of argument lists; the other searches the usage for
// needed words and measures its lines.
const char* answer(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "kordax");
  return information_for(static_cast<int>(arguments.size()), arguments.data());
}

// A null answer becomes a word here, because building a std::string from a null pointer is
// undefined and a mismatch should print readably.
std::string text_or_none(const char* text) {
  return text ? text : "(none)";
}
}  // namespace

TEST(InformationFor, OnlyAFirstArgumentOfHelpOrVersionIsAnswered) {
  const std::string usage = text_or_none(answer({"--help"}));
  // The three literals are joined at compile time, so KORDAX_VERSION has to expand to a quoted
  // string.
  const std::string version = "kordax " KORDAX_VERSION "\n";
  struct Case {
    std::vector<const char*> arguments;
    std::string expected;
  };
  const Case cases[] = {
      {{"--help"}, usage},
      {{"--Help", "-d"}, usage},
      {{"--version"}, version},
      {{"--VERSION"}, version},
      {{}, "(none)"},
      {{"-d", "--help"}, "(none)"},
      {{"-p", "--version"}, "(none)"},
      {{"--helpme"}, "(none)"},
      {{"-version"}, "(none)"},
      {{"-h"}, "(none)"},
  };
  // The help rows of the table are compared with this same text, so its start is pinned first;
  // otherwise "(none)" for both of them would pass.
  ASSERT_EQ(usage.rfind("Usage: kordax", 0), 0u);
  for (const Case& c : cases) {
    std::string shown = c.arguments.empty() ? "no argument" : c.arguments[0];
    EXPECT_EQ(text_or_none(answer(c.arguments)), c.expected) << shown;
  }
}

// A 80 x 25 terminal shows it whole, with the shell's prompt under it.
TEST(InformationFor, UsageNamesTheOptionsAndSettingsOnOneScreen) {
  const std::string usage = answer({"--help"});
  for (const char* needed : {"-d -p -e ",
                             "--help",
                             "--version",
                             "Q or Esc",
                             "start.up",
                             "KORDAX_PRINTER",
                             "KORDAX_GRAPHICS",
                             "kordax(1)",
                             "kordax --table --csv",
                             "kordax --card | lp",
                             "--every 50",
                             "--click 0.1mil",
                             "mrad",
                             "kordax --card --json",
                             "--card --metric",
                             "true minute of angle",
                             "sixel, kitty or text",
                             "--record N",
                             "--drag g1|g7|FILE",
                             "--bc",
                             "--humidity",
                             "--twist",
                             "--length",
                             "--latitude",
                             "--azimuth",
                             "kordax --true velocity --at",
                             "--come-up",
                             "--path",
                             "rangecard.txt"}) {
    EXPECT_NE(usage.find(needed), std::string::npos) << needed;
  }
  std::istringstream lines(usage);
  int count = 0;
  // getline gives no extra empty line after a final newline, so 24 lines that each end in one
  // count as 24.
  for (std::string line; std::getline(lines, line); ++count) {
    EXPECT_LE(line.size(), 80u) << line;
  }
  EXPECT_LE(count, 24);
}
