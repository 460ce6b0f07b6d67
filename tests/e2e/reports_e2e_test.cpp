// The reports in a terminal: the parameters of the sample load on screen, the
// ballistic table printed into a file destination, a slow printer and a failing one.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "e2e/pty_terminal.h"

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

struct FolderWithSampleLoad : ScratchFolder {
  FolderWithSampleLoad() { copy_file(source_file("examples/start.up"), file("start.up")); }
};

// The program started in a folder with the sample load, printing to the given
// destination (a relative name is in that folder).
struct PrintingRun {
  explicit PrintingRun(const std::string& destination)
      : terminal{{folder.path(), {}, {"KORDAX_PRINTER=" + destination}}} {}
  bool reaches_main_table() {
    if (!terminal.wait_until([&] { return row_holds(terminal, 11, "VERSION  1.1.2"); })) {
      return false;
    }
    terminal.send("x");
    return shows_main_table();
  }
  bool shows_main_table() {
    return terminal.wait_until([&] {
      return row_holds(terminal, 7, "RANGE    VELOC") && row_holds(terminal, 22, "Quit");
    });
  }
  FolderWithSampleLoad folder;
  PtyTerminal terminal;
};

TEST(ReportsInTerminal, ParametersShownAndTablePrintedIntoTheDestination) {
  PrintingRun run("printer.prn");
  PtyTerminal& terminal = run.terminal;
  ASSERT_TRUE(run.reaches_main_table()) << terminal.picture();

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
  ASSERT_TRUE(run.shows_main_table()) << terminal.picture();

  terminal.send("r");
  ASSERT_TRUE(terminal.wait_until([&] {
    return row_holds(terminal, 13, "Make sure your printer");
  })) << terminal.picture();
  terminal.send(sent_key::enter);
  ASSERT_TRUE(run.shows_main_table()) << terminal.picture();
  EXPECT_EQ(file_bytes(run.folder.file("printer.prn")),
            file_bytes(source_file("tests/reports/fixtures/sample_printed_table.prn")));

  terminal.send("q");
  EXPECT_EQ(terminal.wait_for_exit(), 0);
}
// While a slow printer command takes the table, the "STAND BY" box is on the
// terminal, not the confirmation it replaced.
TEST(PrintingInTerminal, StandByBoxShowsWhileASlowPrinterTakesTheReport) {
  PrintingRun run("|sleep 1; cat > out.prn");
  std::string printout = run.folder.file("out.prn");
  ASSERT_TRUE(run.reaches_main_table()) << run.terminal.picture();
  run.terminal.send("r");
  ASSERT_TRUE(run.terminal.wait_until([&] { return row_holds(run.terminal, 13, "Make sure"); }));
  run.terminal.send(sent_key::enter);
  ASSERT_TRUE(run.terminal.wait_until(
      [&] { return row_holds(run.terminal, 13, "STAND BY....  PRINTING!"); }, 900))
      << run.terminal.picture();
  EXPECT_FALSE(file_exists(printout)) << "the box is shown while the printer works";
  ASSERT_TRUE(run.shows_main_table()) << run.terminal.picture();
  EXPECT_EQ(file_bytes(printout),
            file_bytes(source_file("tests/reports/fixtures/sample_printed_table.prn")));
  run.terminal.send("q");
  EXPECT_EQ(run.terminal.wait_for_exit(), 0);
}

TEST(PrintingInTerminal, FailingPrinterIsReportedAndAKeyReturnsToTheTable) {
  PrintingRun run("|false");
  ASSERT_TRUE(run.reaches_main_table()) << run.terminal.picture();
  run.terminal.send("r");
  ASSERT_TRUE(run.terminal.wait_until([&] { return row_holds(run.terminal, 13, "Make sure"); }));
  run.terminal.send(sent_key::enter);
  ASSERT_TRUE(run.terminal.wait_until([&] {
    return row_holds(run.terminal, 13, "UNABLE TO PRINT TO |false") &&
           row_holds(run.terminal, 14, "exit status 1");
  })) << run.terminal.picture();
  run.terminal.send(" ");
  ASSERT_TRUE(run.shows_main_table()) << run.terminal.picture();
  run.terminal.send("q");
  EXPECT_EQ(run.terminal.wait_for_exit(), 0);
}
}  // namespace
