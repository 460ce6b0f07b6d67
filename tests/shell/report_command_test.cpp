// kordax --table and --card: what each call writes or why it is refused, and the
// table's numbers against the main screen's for the sample load and loads of our own.
#include "shell/report_command.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "engine/load_state.h"
#include "sample_load.h"
#include "screen/text_screen.h"
#include "shell/main_screen.h"
#include "support/test_folder.h"
#include "text/fitted_text.h"

namespace {
// A load file is the bare text image, each field at its fixed place with its terminator, so
// copying the struct's bytes yields exactly what the program reads.
std::string load_file_bytes(const LoadTexts& texts) {
  LoadSlot slot{};
  put_texts(slot, texts);
  std::string bytes(load_image_size, '\0');
  std::memcpy(bytes.data(), &slot.text, load_image_size);
  return bytes;
}

// Splitting at blanks drops the column spacing, so a row of the screen and a row of the written
// table can be compared word by word although they are laid out differently.
std::vector<std::string> words_of(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The lines after the last rule line of the text table: one a row.
std::vector<std::string> table_row_lines(const std::string& table) {
  // The search runs from the end and matches the tail of the last rule, however long that rule is.
  // strlen counts bytes, ten here, because each of the three line characters takes three bytes in
  // UTF-8.
  std::size_t rule = table.rfind("───\n");
  std::istringstream in(table.substr(rule + std::strlen("───\n")));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A negative number such as -2.34 is not taken for dashes, since it holds other characters as
// well. An empty word does not count either.
bool is_dashes(const std::string& word) {
  return !word.empty() && word.find_first_not_of('-') == std::string::npos;
}

// Two slow and fast loads of our own beside the sample, and one the program cannot
// sight in (zero range 0), whose paths both show as dashes.
const LoadTexts own_loads[] = {
    {"22", "24", "5000 ", "40 ", "24.90", "15", "45 ", "10", "25 ", ".45-70 Government            ",
     "1330", ".458", ".214", "405", ".9  ", "100"},
    {"26", "24", "3000 ", "80 ", "26.50", "5 ", "270", "-5", "100", ".22-250 Remington            ",
     "3680", ".224", ".255", "55 ", "1.75", "250"},
    {"24", "24", "0    ", "59 ", "29.53", "10", "90 ", "0 ", "50 ", ".308 Winchester              ",
     "2800", ".308", ".418", "150", "1.5 ", "0  "},
};

std::vector<LoadTexts> sample_and_own_loads() {
  std::vector<LoadTexts> loads = {sample_texts};
  loads.insert(loads.end(), std::begin(own_loads), std::end(own_loads));
  return loads;
}
}  // namespace

class ReportCommand : public ScreenTest {
 protected:
  TemporaryFolder folder;

  // The folder member is built before this body runs, so the sample lands in the scratch folder.
  // Every test therefore begins with a valid start.up for calls that name no file.
  ReportCommand() { write_whole_file("start.up", load_file_bytes(sample_texts)); }
};

TEST_F(ReportCommand, EachCallWritesItsFormOrIsRefusedWithOneLine) {
  // Two ways for a file not to be a load: 60 bytes are fewer than the image needs, and the file of
  // x's has the right size but no terminator in any field.
  write_whole_file("short.up", load_file_bytes(sample_texts).substr(0, 60));
  write_whole_file("unterminated.up", std::string(load_image_size, 'x'));
  write_whole_file("other.up", load_file_bytes(own_loads[1]));
  // The two texts are alternatives: output_begins is null for a refusal and is read only when the
  // status is 0.
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* output_begins;  // for status 0
    const char* error_holds;    // for a refusal
  };
  // Status 2 stands for a call that is wrong in itself, status 1 for a file that cannot be read or
  // is no load. In the case with --to given twice the later value counts: 0 to 900 by 1 makes 901
  // ranges, over the limit of 200, where --to 1 would have made only two.
  const Case cases[] = {
      {{"--table"}, 0, "<<<<BALLISTIC TABLE>>>>\n", ""},
      {{"--TABLE", "--CSV"}, 0, "range (yd),velocity (ft/s),energy (ft-lb),time (s),", ""},
      {{"--table", "--json"}, 0, "{\n  \"units\": {\"range\": \"yd\"", ""},
      {{"--table", "--metric", "--csv"}, 0, "range (m),velocity (m/s),energy (J),", ""},
      {{"--table", "other.up"}, 0, "<<<<BALLISTIC TABLE>>>>\n \u2500", ""},
      {{"--card"}, 0, "RANGE CARD\n", ""},
      {{"--card", "--csv", "--click=0.1mil"}, 0, "range (yd),path (in),come-up (MOA),", ""},
      {{"--card", "--json", "--from", "50", "--to=150", "--every", "50"}, 0, "{\n", ""},
      {{"--metric", "--card", "--click", "1/4MOA"}, 0, "RANGE CARD\n", ""},
      {{"--bogus", "--table"}, 2, nullptr, "unknown option --bogus"},
      {{"--table", "-x"}, 2, nullptr, "unknown option -x"},
      {{"--metric"}, 2, nullptr, "--table or --card"},
      {{"--table", "--card"}, 2, nullptr, "cannot be given together"},
      {{"--card", "--csv", "--json"}, 2, nullptr, "cannot be given together"},
      {{"--table", "--every", "50"}, 2, nullptr, "--every is an option of --card only"},
      {{"--table", "--metric=yes"}, 2, nullptr, "--metric takes no value"},
      {{"--card", "--from", "600", "--to", "500"}, 2, nullptr, "the range list is empty"},
      {{"--card", "--to", "90000"}, 2, nullptr, "--to is beyond 5000"},
      {{"--card", "--every", "0"}, 2, nullptr, "--every at least 1"},
      {{"--card", "--from", "-100"}, 2, nullptr, "0 or more"},
      {{"--card", "--to", "1", "--from", "0", "--every", "1", "--to", "900"},
       2,
       nullptr,
       "more than 200 ranges"},
      {{"--card", "--from", "1e2"}, 2, nullptr, "whole number"},
      {{"--card", "--to"}, 2, nullptr, "--to needs a value"},
      {{"--card", "--click", "3"}, 2, nullptr, "--click needs a click size"},
      {{"--card", "--click", "0moa"}, 2, nullptr, "--click needs a click size"},
      {{"--card", "--click", "6moa"}, 2, nullptr, "--click needs a click size"},
      {{"--card", "a.up", "b.up"}, 2, nullptr, "only one load file"},
      {{"--table", "missing.up"}, 1, nullptr, "cannot read missing.up"},
      {{"--table", "."}, 1, nullptr, "cannot read .: "},
      {{"--card", "short.up"}, 1, nullptr, "short.up is not a load file"},
      {{"--card", "unterminated.up"}, 1, nullptr, "unterminated.up is not a load file"},
  };
  for (const Case& c : cases) {
    std::string call = ::testing::PrintToString(c.arguments);
    ReportOutcome outcome = report_outcome(c.arguments);
    EXPECT_EQ(outcome.status, c.status) << call << outcome.error;
    if (c.status == 0) {
      // rfind with position 0 can match only at the very start, so this tests how the output
      // begins without searching the rest of it.
      EXPECT_EQ(outcome.output.rfind(c.output_begins, 0), 0u) << call << "\n" << outcome.output;
      EXPECT_EQ(outcome.error, "") << call;
      continue;
    }
    EXPECT_EQ(outcome.output, "") << call;
    EXPECT_EQ(outcome.error.rfind("kordax: ", 0), 0u) << call;
    EXPECT_NE(outcome.error.find(c.error_holds), std::string::npos) << call << outcome.error;
    // The first newline is also the last character, so the message is exactly one line and ends
    // properly.
    EXPECT_EQ(outcome.error.find('\n'), outcome.error.size() - 1) << call << outcome.error;
    // The hint on how to call the program belongs to wrong calls only. With an unreadable file the
    // call was right, and the hint would mislead.
    bool says_how_to_call = outcome.error.find("call kordax --") != std::string::npos;
    EXPECT_EQ(says_how_to_call, c.status == 2) << call << outcome.error;
  }
}

TEST_F(ReportCommand, WithoutStartUpInTheFolderTheCallSaysWhereToRunIt) {
  // Takes away the file the fixture has just written, leaving a folder without any load. Besides
  // naming the file, the message must then tell the user which folder to run in.
  std::remove("start.up");
  ReportOutcome outcome = report_outcome({"--card"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.output, "");
  EXPECT_NE(outcome.error.find("cannot read start.up"), std::string::npos) << outcome.error;
  EXPECT_NE(outcome.error.find("folder of start.up"), std::string::npos) << outcome.error;
}

TEST_F(ReportCommand, TheTableIsTheMainScreensNumberForNumber) {
  for (const LoadTexts& texts : sample_and_own_loads()) {
    // The same texts go two ways: through the file into the report, and through current_load onto
    // the screen. Any difference between the two calculations or their rounding shows up as a
    // differing word.
    write_whole_file("start.up", load_file_bytes(texts));
    // Clears what the previous load left behind, so that nothing parsed or derived from it can
    // reach this one's screen.
    current_load = LoadSlot{};
    put_texts(current_load, texts);
    parse_slot_fields(current_load);
    derive_load(current_load);
    draw_main_table(display, current_load);
    std::vector<std::string> rows = table_row_lines(report_outcome({"--table"}).output);
    // Stops here unless all eleven rows are present, because the loop below indexes them directly.
    // Entry 9 of the texts is the cartridge name, used to tell the loads apart in a failure.
    ASSERT_EQ(rows.size(), 11u) << texts[9];
    for (int i = 0; i < 11; ++i) {
      std::vector<std::string> shown = words_of(screen_row_text(display.screen, 8 + i));
      std::vector<std::string> written = words_of(rows[static_cast<std::size_t>(i)]);
      // This must stop the test as well, since written is indexed below by the positions of shown.
      ASSERT_EQ(written.size(), shown.size()) << texts[9] << " row " << i;
      for (std::size_t w = 0; w < shown.size(); ++w) {
        // Only the fact that both show dashes is compared, as the table and the screen may use a
        // different number of them. Numbers must agree in every character.
        if (is_dashes(shown[w])) {
          EXPECT_TRUE(is_dashes(written[w])) << texts[9] << " row " << i << ": " << rows[i];
        } else {
          EXPECT_EQ(written[w], shown[w]) << texts[9] << " row " << i << ": " << rows[i];
        }
      }
    }
  }
}

TEST_F(ReportCommand, TheCardFitsSixtyColumnsInBothUnitSystems) {
  for (const LoadTexts& texts : sample_and_own_loads()) {
    write_whole_file("start.up", load_file_bytes(texts));
    for (bool metric : {false, true}) {
      // Without --to the card runs to its default end. Starting at 0 brings in the muzzle row, and
      // the load with zero range 0 brings in a path that cannot be worked out, which must not
      // print as nan.
      std::vector<std::string> call = {"--card", "--from", "0", "--every", "50"};
      if (metric) call.push_back("--metric");
      std::string card = report_outcome(call).output;
      EXPECT_LE(widest_line_cells(card), 60u) << texts[9] << " metric " << metric << "\n" << card;
      EXPECT_EQ(card.find("nan"), std::string::npos) << card;
    }
  }
}
