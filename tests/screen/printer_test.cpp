// The printing dialogues and the printer destination: the status byte, where
// reports go, the not-ready loop and the confirmation.
#include "screen/printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "screen/keys.h"
#include "screen/text_screen.h"
#include "support/recorded_screen.h"
#include "support/test_folder.h"

namespace {
class Printer : public ScreenTest {
 protected:
  Printer() { unsetenv("KORDAX_PRINTER"); }
  ~Printer() override { unsetenv("KORDAX_PRINTER"); }
  void print_to(const std::string& destination) {
    setenv("KORDAX_PRINTER", destination.c_str(), 1);
  }
  TemporaryFolder folder;
};

// The text inside a framed box's row (columns 12 to 67), without the blanks around it.
std::string inside_frame(const TextScreen& screen, int row) {
  std::string text = text_at(screen, row, 12, 56);
  std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? ""
                                    : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

const char not_ready_text[] = "PRINTER NOT READY - SET UP PRINTER AND HIT ANY KEY";

TEST(PrinterStatus, ReadyNeedsSelectedAndNotBusyWithoutFaults) {
  struct Case {
    uint8_t status;
    bool ready;
  } cases[] = {
      {0x90, true},  {0xD0, true},  {0x10, false}, {0xB0, false},
      {0x98, false}, {0x91, false}, {0x80, false}, {0x09, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(printer_status_ready(c.status), c.ready) << std::hex << int(c.status);
  }
}

TEST_F(Printer, DestinationReadyWhenItCanBeAppendedTo) {
  mkdir("folder", 0755);
  struct Case {
    const char* destination;  // nullptr: unset
    bool ready;
  } cases[] = {
      {nullptr, true},                // kordax.prn here
      {"report.prn", true},           // created on the first report
      {"missing/report.prn", false},  // no such folder
      {"folder", false},              // a folder is no printer
      {"|cat", true},                 // found on PATH
      {"|kordax-no-such-printer-command", false},
      {"|/bin", false},  // a folder is not a command
      {"|", false},      // no command at all
      {"|   ", false},
  };
  for (const Case& c : cases) {
    if (c.destination == nullptr) {
      unsetenv("KORDAX_PRINTER");
    } else {
      print_to(c.destination);
    }
    EXPECT_EQ(printer_ready(), c.ready) << (c.destination ? c.destination : "(unset)");
  }
}

TEST_F(Printer, ReportsAreAppendedByteForByte) {
  print_report(display, "first\n\r");
  print_report(display, "── 90°\n\r");
  EXPECT_EQ(read_whole_file("kordax.prn"), "first\n\r── 90°\n\r");
  print_to("other.prn");
  print_report(display, "x");
  EXPECT_EQ(read_whole_file("other.prn"), "x");
}

TEST_F(Printer, CommandDestinationGetsEachReportOnItsInput) {
  print_to("|cat >> piped.prn");
  print_report(display, "one\n\r");
  print_report(display, "two");
  EXPECT_EQ(read_whole_file("piped.prn"), "one\n\rtwo");
}

// A printout that did not reach its destination in full is said, with where it
// went and why, and waits for a key; a long destination is wrapped in the box.
TEST_F(Printer, PrintoutThatFailsIsReportedWithItsDestinationAndReason) {
  mkdir("folder", 0755);
  const std::string long_folder = "a-folder-that-is-not-there/with-a-long-name";
  struct Case {
    std::string destination;
    std::string report;
    std::vector<std::string> lines;  // rows 13 on, trimmed
  } cases[] = {
      {"missing/report.prn",
       "x",
       {"UNABLE TO PRINT TO missing/report.prn", "No such file or directory"}},
      {"folder", "x", {"UNABLE TO PRINT TO folder", "Is a directory"}},
      // a line end, a return, a bell and an escape in the name keep the message on its row
      {"no\nsuch\r\a\x1B[2J/report.prn",
       "x",
       {"UNABLE TO PRINT TO no◙such♪•←[2J/report.prn", "No such file or directory"}},
      {"|false", "x", {"UNABLE TO PRINT TO |false", "exit status 1"}},
      {"|cat; exit 3", "x", {"UNABLE TO PRINT TO |cat; exit 3", "exit status 3"}},
      // nothing to run: not printed, whatever an empty shell command would end with
      {"|", "x", {"UNABLE TO PRINT TO |", "printer not ready: no command after the |"}},
      {"|   ", "x", {"UNABLE TO PRINT TO |", "printer not ready: no command after the |"}},
      // far more than a pipe holds, for a command that reads none of it
      {"|true", std::string(1 << 20, 'x'), {"UNABLE TO PRINT TO |true", "Broken pipe"}},
      // a device that takes nothing: the report is not written in full
      {"/dev/full", "x", {"UNABLE TO PRINT TO /dev/full", "No space left on device"}},
      {long_folder + "/report.prn",
       "x",
       {"UNABLE TO PRINT TO", long_folder + "/report.prn", "No such file or directory"}},
  };
  for (const Case& c : cases) {
    print_to(c.destination);
    keyboard.shown.clear();
    keyboard.type(keys::of_char(' '));
    print_report(display, c.report);
    EXPECT_EQ(keyboard.keys_left(), 0u) << c.destination;
    ASSERT_EQ(keyboard.shown.size(), 1u) << c.destination;
    const TextScreen& message = keyboard.shown[0];
    int row = 13;
    for (const std::string& line : c.lines) {
      EXPECT_EQ(inside_frame(message, row++), line) << c.destination;
    }
    EXPECT_EQ(text_at(message, row, 11, 1), "└") << c.destination;
    EXPECT_EQ(text_at(message, 24, 24, 33), "  <<  Hit any key to return  >>  ");
  }
}

// What was drawn before printing (here the "STAND BY" box) is on the terminal
// before the report is sent, so a slow printer does not hide it.
TEST_F(Printer, ScreenDrawnBeforePrintingIsPresentedBeforeTheReportIsSent) {
  print_to("out.prn");
  keyboard.type(keys::enter);
  bool report_sent_when_presented = true;
  keyboard.on_present = [&] { report_sent_when_presented = std::filesystem::exists("out.prn"); };
  ASSERT_TRUE(confirm_print(display));
  print_report(display, "report\n\r");
  ASSERT_EQ(keyboard.presented.size(), 1u);
  EXPECT_TRUE(shows(keyboard.presented[0], 13, 28, "STAND BY....  PRINTING!"));
  EXPECT_FALSE(report_sent_when_presented);
  EXPECT_EQ(read_whole_file("out.prn"), "report\n\r");
}

TEST_F(Printer, CheckPrinterAsksOnlyForThePrintKeys) {
  print_to("missing/report.prn");
  EXPECT_EQ(check_printer(display, 'x', 24, LineAlignment::centred), 0);
  EXPECT_EQ(check_printer(display, keys::esc, 24, LineAlignment::centred), 0);
  EXPECT_TRUE(keyboard.shown.empty());
}

TEST_F(Printer, CheckPrinterInsistsUntilTheDestinationIsWritable) {
  print_to("later/report.prn");
  keyboard.type({keys::of_char('x'), keys::enter});
  int asked = 0;
  keyboard.on_next_key = [&] {
    ++asked;
    keyboard.on_next_key = [&] {
      ++asked;
      mkdir("later", 0755);  // the printer is switched on before the second key
    };
  };
  EXPECT_EQ(check_printer(display, 'P', 24, LineAlignment::centred), 0);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(keyboard.keys_left(), 0u);
  int column = (80 - 50) / 2;
  EXPECT_EQ(text_on(display.screen, 24, column, 50), not_ready_text);
  EXPECT_EQ(screen_cell(display.screen, 24, column).colour, 30);
  EXPECT_EQ(screen_cell(display.screen, 24, column).background, 1);
}

TEST_F(Printer, CheckPrinterGivesUpOnEsc) {
  print_to("missing/report.prn");
  keyboard.type({keys::of_char('a'), keys::esc});
  EXPECT_EQ(check_printer(display, 'p', 24, LineAlignment::centred), 1);
  EXPECT_EQ(keyboard.keys_left(), 0u);
  EXPECT_NE(screen_row_text(display.screen, 24).find(not_ready_text), std::string::npos);
}

TEST_F(Printer, ConfirmPrintEscGivesUpOnBlue) {
  keyboard.type(keys::esc);
  EXPECT_FALSE(confirm_print(display));
  EXPECT_EQ(display.screen.background, 1);
  EXPECT_NE(screen_row_text(display.screen, 13)
                .find("Make sure your printer has paper, and is turned on."),
            std::string::npos);
}

TEST_F(Printer, ConfirmPrintOtherKeyShowsStandBy) {
  keyboard.type(keys::f1);
  EXPECT_TRUE(confirm_print(display));
  EXPECT_EQ(text_on(display.screen, 13, 28, 23), "STAND BY....  PRINTING!");
  EXPECT_EQ(screen_cell(display.screen, 13, 28).colour, 4);
  EXPECT_EQ(screen_cell(display.screen, 13, 28).background, 7);
  EXPECT_EQ(text_on(display.screen, 14, 11, 1), "└");  // the three-row box, not the four-row one
  EXPECT_EQ(display.screen.background, 1);
}
}  // namespace
