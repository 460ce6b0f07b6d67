// The Print command: the report of the sample load, the rows chosen by the
// table length, and Esc at the confirmation.
#include "reports/printed_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/load_state.h"
#include "reports/report_fixtures.h"
#include "screen/keys.h"
#include "screen/text_screen.h"
#include "shell/main_screen.h"

namespace {
// Lines are skipped by this count and not by what they hold, so a change to the report's heading
// must change it too. Otherwise a heading line reaches std::stoi, which throws when a line does
// not start with a number.
constexpr int header_lines = 13;  // lines before the first row, counting blank ones

// The printer is a file named by the environment, so a printed report can be read back. Changes to
// the load go through its text fields and are parsed again before print() runs the command.
class PrintedTable : public ScreenTest {
 protected:
  PrintedTable() {
    setenv("KORDAX_PRINTER", "table.prn", 1);
    use_sample_load();
  }
  ~PrintedTable() override { unsetenv("KORDAX_PRINTER"); }

  // Parsing is enough here, because the step distance is taken straight from its text. The tests
  // that change the velocity or the altitude derive the load as well.
  void set_step(const char* step) {
    set_field_text(current_load.text.step_distance, sizeof current_load.text.step_distance, step);
    parse_slot_fields(current_load);
  }
  // The table as the menu leaves it, then the Print command with a key to go on.
  std::string print() {
    draw_main_table(display, current_load);
    // Answers the confirmation that print_table asks for, so it has to be waiting before the call.
    keyboard.type(keys::enter);
    print_table(display, current_load);
    return read_whole_file("table.prn");
  }
  TemporaryFolder folder;
};

// Reads the range at the start of each row. The report ends its lines with "\n\r", so after
// splitting at "\n" the "\r" opens the next line. std::stoi skips it with the blanks, and "\r
// 100 ..." gives 100.
std::vector<int> printed_ranges(const std::string& report) {
  std::vector<int> ranges;
  std::istringstream in(report);
  int line_number = 0;
  for (std::string line; std::getline(in, line);) {
    if (++line_number > header_lines && line != "\r") ranges.push_back(std::stoi(line));
  }
  return ranges;
}

TEST_F(PrintedTable, SampleLoadPrintsItsReport) {
  EXPECT_EQ(print(), report_fixture("sample_printed_table.prn"));
  EXPECT_EQ(display.screen.background, 1);
}

TEST_F(PrintedTable, RowStepFollowsTheTableLength) {
  // The rows run up to ten steps and stop at the last one that fits. A step of 10 gives 100 yards:
  // rows every 15 end at 90, since 105 is too far. A step of 100 gives 1000: rows every 70 end at
  // 980, and counting the row at 0 that makes 15.
  struct Case {
    const char* step;
    std::size_t rows;
    int every;
    int last;
  } cases[] = {
      {"10 ", 7, 15, 90}, {"25 ", 26, 10, 250}, {"50 ", 26, 20, 500}, {"100", 15, 70, 980}};
  for (const Case& c : cases) {
    // Takes away the report of the case before, so its rows cannot be read as this one's.
    std::remove("table.prn");
    set_step(c.step);
    std::vector<int> ranges = printed_ranges(print());
    // Stops the test on a wrong count, so that ranges.back() below is not called on an empty list.
    ASSERT_EQ(ranges.size(), c.rows) << c.step;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
      EXPECT_EQ(ranges[i], static_cast<int>(i) * c.every) << c.step;
    }
    EXPECT_EQ(ranges.back(), c.last) << c.step;
    // The function that chooses the ranges and the rows on paper have to agree.
    EXPECT_EQ(printed_table_ranges(current_load.step_distance), ranges) << c.step;
  }
}

TEST_F(PrintedTable, StepOfNothingStillEnds) {
  // A table of length 0 still has its row at the muzzle, and the list must end although adding a
  // step of 0 gets no further.
  EXPECT_EQ(printed_table_ranges(0), std::vector<int>{0});
  EXPECT_TRUE(printed_table_ranges(-5).empty());
}

TEST_F(PrintedTable, EscAtTheConfirmationPrintsNothing) {
  // The same confirmation that Enter accepts in print() is given up here, before the file is
  // created.
  keyboard.type(keys::esc);
  print_table(display, current_load);
  struct stat info;
  EXPECT_NE(stat("table.prn", &info), 0);
  EXPECT_EQ(display.screen.background, 1);
}

TEST_F(PrintedTable, AltitudeIsShownInWholeThousands) {
  set_field_text(current_load.text.altitude, sizeof current_load.text.altitude, "12345");
  parse_slot_fields(current_load);
  derive_load(current_load);
  // 12345 feet prints as 12000. Searching for the next label as well also checks that the column
  // keeps its width.
  EXPECT_NE(print().find("      Altitude:                  12000    Elevation Angle:"),
            std::string::npos);
}

TEST_F(PrintedTable, LoadThatCannotFlyPrintsNoNumbersOfTheModel) {
  set_field_text(current_load.text.muzzle_velocity, sizeof current_load.text.muzzle_velocity, "");
  parse_slot_fields(current_load);
  derive_load(current_load);
  std::string report = print();
  // The rows are still printed with their ranges, as many as for the sample, so a load without a
  // velocity loses its numbers but not its lines.
  EXPECT_EQ(printed_ranges(report).size(), 26u);
  EXPECT_EQ(report.find("nan"), std::string::npos);
  EXPECT_EQ(report.find("inf"), std::string::npos);
}

TEST_F(PrintedTable, OddLoadsPrintEveryNumberWholeAndNoNumberAsDashes) {
  for (const OddReportLoad& odd : odd_report_loads) {
    SCOPED_TRACE(odd.what);
    use_odd_report_load(current_load, odd);
    std::remove("table.prn");
    std::string report = print();
    EXPECT_TRUE(shows_no_nan_or_inf(report));
    EXPECT_EQ(printed_ranges(report).size(), 26u);
  }
  // The loads are picked by their place in odd_report_loads, here 0 and further down 5, so a
  // change to that order changes what these lines test.
  use_odd_report_load(current_load, odd_report_loads[0]);
  std::remove("table.prn");
  // These are the values of the table file's 100-yard row with fewer decimals: 2579.48 gives 2579,
  // 2215.75 gives 2216, 0.11166 gives 0.112 and -33.952 gives -33.95.
  EXPECT_NE(print().find("      2579       2216       0.112       -2.34    -33.95     0.80\n\r"),
            std::string::npos);
  // An energy too wide for its format widens its line past 80 characters.
  use_odd_report_load(current_load, odd_report_loads[5]);
  std::remove("table.prn");
  EXPECT_NE(print().find("\n\r        0      2800       156648225231       0.000        0.00     "
                         "-1.50     0.00\n\r"),
            std::string::npos);
}
}  // namespace
