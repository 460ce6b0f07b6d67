// The reports in a terminal: the parameters of the sample load on screen, the
// ballistic table printed into a file destination, a slow printer and a failing one.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "e2e/sample_load_run.h"

namespace {
constexpr int blue = 1, white = 15;

// The row's text from column 1, as long as the expected text is.
std::string row_start(const PtyTerminal& terminal, int row, const std::string& expected) {
  return terminal.row_text(row).substr(0, expected.size());
}

bool file_exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

// The program started on the sample load, printing to a destination (a relative
// name is in the folder).
class ReportsInTerminal : public SampleLoadRun {
 protected:
  bool reaches_main_table_printing_to(const std::string& destination) {
    return start_at_main_table({"KORDAX_PRINTER=" + destination});
  }
};
using PrintingInTerminal = ReportsInTerminal;

TEST_F(ReportsInTerminal, ParametersShownAndTablePrintedIntoTheDestination) {
  ASSERT_TRUE(reaches_main_table_printing_to("printer.prn")) << terminal.picture();

  terminal.send("p");
  ASSERT_TRUE(terminal.wait_until([&] { return row_holds(terminal, 22, "minutes of angle"); }))
      << terminal.picture();
  const struct {
    int row;
    std::string text;
  } shown[] = {
      {8, "  Corrected Muzzle Velocity:         2800     feet/second"},
      {17, "  Elevation Angle of Shot:           0 °      from horizontal"},
      {20, "  Drop at Zero Range:                9.91    inches below bore"},
      {22, "  Angle of Muzzle to LOS:            5.450    minutes of angle"},
  };
  for (const auto& line : shown) {
    EXPECT_EQ(row_start(terminal, line.row, line.text), line.text) << "row " << line.row;
  }
  EXPECT_EQ(terminal.text_colour(20, 3), white);
  EXPECT_EQ(terminal.background(20, 3), blue);
  EXPECT_EQ(terminal.text_at(24, 67, 9), "<<Print>>");
  terminal.send("x");
  ASSERT_TRUE(shows_main_table()) << terminal.picture();

  terminal.send("r");
  ASSERT_TRUE(terminal.wait_until([&] {
    return row_holds(terminal, 13, "Make sure your printer");
  })) << terminal.picture();
  terminal.send(sent_key::enter);
  ASSERT_TRUE(shows_main_table()) << terminal.picture();
  EXPECT_EQ(file_bytes(folder.file("printer.prn")),
            file_bytes(source_file("tests/reports/fixtures/sample_printed_table.prn")));

  terminal.send("q");
  EXPECT_EQ(terminal.wait_for_exit(), 0);
}
// While a slow printer command takes the table, the "STAND BY" box is on the
// terminal, not the confirmation it replaced.
TEST_F(PrintingInTerminal, StandByBoxShowsWhileASlowPrinterTakesTheReport) {
  std::string printout = folder.file("out.prn");
  ASSERT_TRUE(reaches_main_table_printing_to("|sleep 1; cat > out.prn")) << terminal.picture();
  terminal.send("r");
  ASSERT_TRUE(terminal.wait_until([&] { return row_holds(terminal, 13, "Make sure"); }));
  terminal.send(sent_key::enter);
  ASSERT_TRUE(
      terminal.wait_until([&] { return row_holds(terminal, 13, "STAND BY....  PRINTING!"); }, 900))
      << terminal.picture();
  EXPECT_FALSE(file_exists(printout)) << "the box is shown while the printer works";
  ASSERT_TRUE(shows_main_table()) << terminal.picture();
  EXPECT_EQ(file_bytes(printout),
            file_bytes(source_file("tests/reports/fixtures/sample_printed_table.prn")));
  terminal.send("q");
  EXPECT_EQ(terminal.wait_for_exit(), 0);
}

TEST_F(PrintingInTerminal, FailingPrinterIsReportedAndAKeyReturnsToTheTable) {
  ASSERT_TRUE(reaches_main_table_printing_to("|false")) << terminal.picture();
  terminal.send("r");
  ASSERT_TRUE(terminal.wait_until([&] { return row_holds(terminal, 13, "Make sure"); }));
  terminal.send(sent_key::enter);
  ASSERT_TRUE(terminal.wait_until([&] {
    return row_holds(terminal, 13, "UNABLE TO PRINT TO |false") &&
           row_holds(terminal, 14, "exit status 1");
  })) << terminal.picture();
  terminal.send(" ");
  ASSERT_TRUE(shows_main_table()) << terminal.picture();
  terminal.send("q");
  EXPECT_EQ(terminal.wait_for_exit(), 0);
}
}  // namespace
