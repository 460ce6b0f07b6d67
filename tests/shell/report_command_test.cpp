// kordax --table and --card: what each call writes or why it is refused, and the
// table's numbers against the main screen's for the sample load and loads of our own.
#include "shell/report_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "engine/load_state.h"
#include "sample_load.h"
#include "screen/text_screen.h"
#include "shell/main_screen.h"
#include "support/recorded_screen.h"
#include "support/test_folder.h"
#include "text/fitted_text.h"
#include "text/number_format.h"

namespace {
// Builds the bytes of a load file from its field texts. The texts are laid out in a slot first, so
// the offsets are those put_texts uses for the program's own slots and this test keeps no second
// copy of the layout.
std::string load_file_bytes(const LoadTexts& texts) {
  // The braces zero the slot, so bytes that put_texts does not write have a fixed value and two
  // images of equal texts compare equal.
  LoadSlot slot{};
  put_texts(slot, texts);
  std::string bytes(load_image_size, '\0');
  // Copies load_image_size bytes from the start of the slot's text, which must therefore lie in
  // memory exactly as the file stores it, with the fields in the same order and no gaps.
  std::memcpy(bytes.data(), &slot.text, load_image_size);
  return bytes;
}

// Splits at runs of white space and drops it, so lines can be compared number by number even when
// the screen and the report pad their columns differently. A blank line gives no words.
std::vector<std::string> words_of(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The lines after the last rule line of the text table: one a row.
std::vector<std::string> table_row_lines(const std::string& table) {
  // The search runs from the end, because the table can hold more than one rule and the rows
  // follow the last. The pattern takes the tail of a rule with its line end: three characters of 3
  // bytes each in UTF-8 and the newline, 10 bytes, which strlen counts so that the substring
  // starts at the first row.
  std::size_t rule = table.rfind("───\n");
  std::istringstream in(table.substr(rule + std::strlen("───\n")));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Tells a placeholder from a number: "--" is dashes, "-5" is not because of its digit, and an
// empty word is not either.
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

// The sample comes first and the three loads above follow, so a test that loops over the result
// covers ordinary, slow, fast and unsightable loads in one pass.
std::vector<LoadTexts> sample_and_own_loads() {
  std::vector<LoadTexts> loads = {sample_texts};
  loads.insert(loads.end(), std::begin(own_loads), std::end(own_loads));
  return loads;
}

// One call that must fail. The words in error_holds are looked for literally anywhere in the
// message, not as a pattern, so brackets and dots in them need no escape.
struct Refusal {
  std::vector<std::string> arguments;
  int status;
  const char* error_holds;
};

// Each call is refused with its status, writes nothing to the output and one line,
// holding the words given, to the error.
void expect_refused(std::span<const Refusal> refusals) {
  for (const Refusal& r : refusals) {
    // The arguments as text, added to each failure message below, since the loop would otherwise
    // not show which call went wrong.
    std::string call = ::testing::PrintToString(r.arguments);
    ReportOutcome outcome = report_outcome(r.arguments);
    EXPECT_EQ(outcome.status, r.status) << call << outcome.error;
    EXPECT_EQ(outcome.output, "") << call;
    EXPECT_NE(outcome.error.find(r.error_holds), std::string::npos) << call << outcome.error;
    // The first newline must also be the last character, which proves a single, finished line.
    // With an empty error both sides would be npos and agree, so it is the check above, with its
    // non-empty words, that catches a missing message.
    EXPECT_EQ(outcome.error.find('\n'), outcome.error.size() - 1) << call << outcome.error;
  }
}
}  // namespace

// Gives each test a start.up holding the sample load, so a call that names no file reads that
// load. Tests that need another load overwrite the file before they call report_outcome.
class ReportCommand : public ScreenTest {
 protected:
  // As a member it is built before the constructor's body runs, so the folder is there when
  // start.up is written by its bare name.
  TemporaryFolder folder;

  ReportCommand() { write_whole_file("start.up", load_file_bytes(sample_texts)); }
};

// Runs one table of calls through report_outcome and checks the split between its results: status
// 0 fills only the output, status 1 or 2 fills only the error. Status 2 stands for a call that is
// put wrongly, status 1 for a file that cannot be used.
TEST_F(ReportCommand, EachCallWritesItsFormOrIsRefusedWithOneLine) {
  // The sample's image cut to its first 60 bytes: a file that can be read but is too short to be a
  // load.
  write_whole_file("short.up", load_file_bytes(sample_texts).substr(0, 60));
  write_whole_file("other.up", load_file_bytes(own_loads[1]));
  // A row fills only the text that its status uses. output_begins is null for a refusal, so the
  // status must be looked at before that pointer is.
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* output_begins;  // for status 0
    const char* error_holds;    // for a refusal
  };
  // Of an option given twice the last one counts: the call with --to 1 and then --to 900 asks for
  // 0 to 900 by 1, which is 901 ranges and over the limit of 200, while with --to 1 it would have
  // been two ranges and accepted. The other.up row expects the rule straight after the title.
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
      {{"--metric"}, 2, nullptr, "--table, --card or --true"},
      {{"--table", "--card"}, 2, nullptr, "cannot be given together"},
      {{"--card", "--csv", "--json"}, 2, nullptr, "cannot be given together"},
      {{"--table", "--every", "50"}, 2, nullptr, "--every is an option of --card only"},
      {{"--table", "--metric=yes"}, 2, nullptr, "--metric takes no value"},
      {{"--card", "--from", "600", "--to", "500"}, 2, nullptr, "the range list is empty"},
      {{"--card", "--to", "90000"}, 2, nullptr, "to is beyond 5000"},
      {{"--card", "--every", "0"}, 2, nullptr, "every at least 1"},
      {{"--card", "--from", "-100"}, 2, nullptr, "0 or more"},
      {{"--card", "--to", "1", "--from", "0", "--every", "1", "--to", "900"},
       2,
       nullptr,
       "more than 200 ranges"},
      {{"--card", "--from", "1e2"}, 2, nullptr, "whole number"},
      {{"--card", "--to"}, 2, nullptr, "--to needs a value"},
      {{"--card", "--click", "3"}, 2, nullptr, "--click needs a click of"},
      {{"--card", "--click", "0moa"}, 2, nullptr, "--click needs a click of"},
      {{"--card", "--click", "6moa"}, 2, nullptr, "--click needs a click of"},
      {{"--card", "a.up", "b.up"}, 2, nullptr, "only one load file"},
      {{"--table", "missing.up"}, 1, nullptr, "cannot read missing.up"},
      {{"--table", "."}, 1, nullptr, "cannot read .: "},
      {{"--card", "short.up"}, 1, nullptr, "short.up is not a load file"},
      // Names with control bytes stay on their one line and send no control.
      {{"--table", "no\nsuch\x1B[2J.up"}, 1, nullptr, "cannot read no◙such←[2J.up: "},
      {{"--bogus\a\x1B[31m", "--table"}, 2, nullptr, "unknown option --bogus•←[31m;"},
  };
  for (const Case& c : cases) {
    std::string call = ::testing::PrintToString(c.arguments);
    ReportOutcome outcome = report_outcome(c.arguments);
    EXPECT_EQ(outcome.status, c.status) << call << outcome.error;
    if (c.status == 0) {
      // Searching backwards from position 0 can match only at position 0, so this tests how the
      // output begins and not merely that it holds the text.
      EXPECT_EQ(outcome.output.rfind(c.output_begins, 0), 0u) << call << "\n" << outcome.output;
      EXPECT_EQ(outcome.error, "") << call;
      // The checks below are for refusals: they want an empty output and an error, the reverse of
      // what a call that succeeds gives.
      continue;
    }
    EXPECT_EQ(outcome.output, "") << call;
    EXPECT_EQ(outcome.error.rfind("kordax: ", 0), 0u) << call;
    EXPECT_NE(outcome.error.find(c.error_holds), std::string::npos) << call << outcome.error;
    EXPECT_EQ(outcome.error.find('\n'), outcome.error.size() - 1) << call << outcome.error;
    bool says_how_to_call = outcome.error.find("call kordax --") != std::string::npos;
    // The hint on how to call must come with status 2 and must be absent with status 1, where the
    // call was well formed and repeating the usage would hide the real cause, the file.
    EXPECT_EQ(says_how_to_call, c.status == 2) << call << outcome.error;
  }
}

// A call without a file name falls back on start.up. When that is absent the message must do more
// than name it: it has to point to the folder of start.up, as the user may simply be in the wrong
// place.
TEST_F(ReportCommand, WithoutStartUpInTheFolderTheCallSaysWhereToRunIt) {
  // The fixture's constructor has already written this file, so it is taken away before the call.
  std::remove("start.up");
  ReportOutcome outcome = report_outcome({"--card"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.output, "");
  EXPECT_NE(outcome.error.find("cannot read start.up"), std::string::npos) << outcome.error;
  EXPECT_NE(outcome.error.find("folder of start.up"), std::string::npos) << outcome.error;
}

// Sends the same texts down two paths, through a start.up file into the report and through
// current_load onto the main screen, then compares the results word by word. A change to the
// calculation or rounding of only one of them shows here.
TEST_F(ReportCommand, TheTableIsTheMainScreensNumberForNumber) {
  for (const LoadTexts& texts : sample_and_own_loads()) {
    write_whole_file("start.up", load_file_bytes(texts));
    // Clears what the former load of the loop left behind, so that no parsed or derived value
    // carries over into this one.
    current_load = LoadSlot{};
    put_texts(current_load, texts);
    // The order matters: the texts are parsed into numbers, the derived values are worked out from
    // those numbers, and only then can the table be drawn.
    parse_slot_fields(current_load);
    derive_load(current_load);
    draw_main_table(display, current_load);
    std::vector<std::string> rows = table_row_lines(report_outcome({"--table"}).output);
    // Eleven lines and no more, so nothing may follow the last row of the text table. This stops
    // the test on a mismatch because the loop below indexes all eleven. texts[9], the cartridge,
    // names the load in the message.
    ASSERT_EQ(rows.size(), 11u) << texts[9];
    for (int i = 0; i < 11; ++i) {
      // The table's rows start at screen row 8, so the eleven of them are rows 8 to 18.
      std::vector<std::string> shown = words_of(screen_row_text(display.screen, 8 + i));
      std::vector<std::string> written = words_of(rows[static_cast<std::size_t>(i)]);
      // Stops here when the counts differ, since the loop uses one index for both lists and would
      // run past the shorter one.
      ASSERT_EQ(written.size(), shown.size()) << texts[9] << " row " << i;
      for (std::size_t w = 0; w < shown.size(); ++w) {
        // The number of dashes may differ between the two, as each fills its own column width, so
        // a placeholder only has to meet a placeholder. Numbers must agree character for
        // character.
        if (is_dashes(shown[w])) {
          EXPECT_TRUE(is_dashes(written[w])) << texts[9] << " row " << i << ": " << rows[i];
        } else {
          EXPECT_EQ(written[w], shown[w]) << texts[9] << " row " << i << ": " << rows[i];
        }
      }
    }
  }
}

// The card must stay within 60 cells for slow, fast and unsightable loads, and in metric as well,
// where the numbers have other lengths. Width is counted in screen cells and not bytes, as
// characters beyond ASCII take several bytes.
TEST_F(ReportCommand, TheCardFitsSixtyColumnsInBothUnitSystems) {
  for (const LoadTexts& texts : sample_and_own_loads()) {
    write_whole_file("start.up", load_file_bytes(texts));
    for (bool metric : {false, true}) {
      // Starting at range 0 takes in the shooter's own position, where an angle found by dividing
      // by the range has no value; the search for "nan" below makes sure that no such result is
      // printed.
      std::vector<std::string> call = {"--card", "--from", "0", "--every", "50"};
      if (metric) call.push_back("--metric");
      std::string card = report_outcome(call).output;
      EXPECT_LE(widest_line_cells(card), 60u) << texts[9] << " metric " << metric << "\n" << card;
      EXPECT_EQ(card.find("nan"), std::string::npos) << card;
    }
  }
}

namespace {
// Makes a load file that differs from the given texts only in the fields named, as {{wind_angle,
// "360"}} does for the wind. The texts come in by value, so the shared sample_texts stays as it
// was for later cases.
std::string with_fields(LoadTexts texts, std::initializer_list<std::pair<int, const char*>> set) {
  for (auto [field, text] : set) texts[static_cast<std::size_t>(field)] = text;
  return load_file_bytes(texts);
}

// Field numbers of the image.
constexpr int wind_angle = 6, step_distance = 8, cartridge = 9, ballistic_coefficient = 12;

// A .22 LR whose drop and path at 900 and 1000 yd fill their columns.
const LoadTexts rimfire = {"18",  "18",     "0",    "59",   "29.92", "10", "90",  "0",
                           "100", ".22 LR", "1080", ".224", ".125",  "40", "1.5", "50"};

// Builds an image whose cartridge field is filled to its last byte, so that no NUL ends it. The
// position and size come from load_field_slots, and as many bytes go in as come out, which leaves
// the fields after it in place.
std::string unterminated_cartridge() {
  std::string bytes = load_file_bytes(sample_texts);
  std::size_t offset = load_field_slots[cartridge].offset;
  bytes.replace(offset, load_field_slots[cartridge].bytes,
                std::string(load_field_slots[cartridge].bytes, 'X'));
  return bytes;
}

// Splits at newlines. A newline at the very end adds no empty line, so "a\nb\n" gives two lines
// and the counts can be compared directly.
std::vector<std::string> lines_of(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Splits one CSV record at its commas, keeping empty cells, which words_of would lose. It knows
// nothing of quotes, so it suits records of plain numbers such as the table's.
std::vector<std::string> cells_of(std::string record) {
  // lines_of cuts at the newline only, so a record that ends in CR and LF still carries its CR,
  // which would otherwise become part of the last cell.
  if (!record.empty() && record.back() == '\r') record.pop_back();
  std::vector<std::string> cells;
  std::istringstream in(record);
  for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
  // getline yields nothing after a final comma, so the empty last cell is added by hand: "5,,"
  // gives "5" and "" from the loop and a third, empty cell here.
  if (!record.empty() && record.back() == ',') cells.push_back("");
  return cells;
}

// Each text row holds seven words, each the CSV's number, or dashes where the CSV has
// none or one of ten characters or more (wider than the narrowest column).
void expect_text_rows_are_the_csv(const std::string& what) {
  std::vector<std::string> text = table_row_lines(report_outcome({"--table"}).output);
  std::vector<std::string> csv = lines_of(report_outcome({"--table", "--csv"}).output);
  // The CSV has one line more than the text has rows, its header, which is why row i of the text
  // is compared with csv[i + 1].
  ASSERT_EQ(csv.size(), text.size() + 1) << what;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::vector<std::string> words = words_of(text[i]);
    std::vector<std::string> cells = cells_of(csv[i + 1]);
    ASSERT_EQ(words.size(), 7u) << what << ": " << text[i];
    ASSERT_EQ(cells.size(), 7u) << what << ": " << csv[i + 1];
    for (std::size_t c = 0; c < 7; ++c) {
      // Dashes are accepted only with a reason: an empty cell, or a number too long to fit.
      // "-12345.678" has 10 characters and may be dashed in the text, but one of 9 characters has
      // to be written out.
      bool dashed = words[c] == "--" && (cells[c].empty() || cells[c].size() >= 10);
      EXPECT_TRUE(words[c] == cells[c] || dashed) << what << ": " << text[i] << " / " << csv[i + 1];
    }
  }
}
}  // namespace

// Each case puts its own load into start.up, makes one call and checks status, output and error by
// pattern. Output that succeeds must also show no negative zero, and text forms must keep their
// width, with the table's rows agreeing with the CSV.
TEST_F(ReportCommand, FaultsOfTheTextFormsAreMended) {
  // With a coefficient as small as .01 the bullet slows so fast that drop and path grow to dozens
  // of digits, far beyond any column. The text forms must show dashes for them, while CSV and
  // JSON, which have no columns, keep the digits.
  const std::string absurd_coefficient =
      with_fields(sample_texts, {{ballistic_coefficient, ".01"}});
  const std::vector<std::string> card_every_50 = {"--card", "--from", "0", "--every", "50"};
  // Adds options to a fresh copy of the card call, so the cases do not add to one another's
  // arguments.
  auto card_and = [&](std::initializer_list<const char*> more) {
    std::vector<std::string> call = card_every_50;
    call.insert(call.end(), more.begin(), more.end());
    return call;
  };
  // Unlike the rows of the other tests, a case here may have both output and error: a field
  // without its NUL is reported as a notice while the call still succeeds with status 0.
  struct Fault {
    const char* what;
    std::string load;
    std::vector<std::string> arguments;
    int status;
    const char* output_holds;  // a pattern, or empty
    const char* error_holds;   // a pattern, or empty for no error at all
  };
  // The click cases stand on both sides of the limits: 0.001 MIL and 0.01 MOA pass, 0.0009 MIL
  // does not. A wind at 360 or straight across leaves a tiny remainder in sine or cosine, so these
  // cases want a plain 0 with no side. The drift cases pair the letter with the opposite
  // correction: a shot carried L needs clicks Right.
  const Fault faults[] = {
      {"numbers filling their columns", load_file_bytes(rimfire), {"--table"}, 0, "", ""},
      {"numbers far wider than their columns", absurd_coefficient, {"--table"}, 0, " --", ""},
      {"wide numbers on the card", absurd_coefficient, card_every_50, 0, " --", ""},
      {"wide numbers on the metric card", absurd_coefficient, card_and({"--metric"}), 0, " --", ""},
      {"wide numbers kept in CSV", absurd_coefficient, card_and({"--csv"}), 0, ",-[0-9]{20}", ""},
      {"wide numbers kept in JSON", absurd_coefficient, card_and({"--json"}), 0,
       "\"path\": -[0-9]{20}", ""},
      {"a click too fine for any scope",
       load_file_bytes(sample_texts),
       {"--card", "--click", "1e-300moa"},
       2,
       "",
       "--click needs a click of 0.01 to 5 MOA or 0.001 to 1.5 MIL"},
      {"a MIL click too fine",
       load_file_bytes(sample_texts),
       {"--card", "--click", "0.0009mil"},
       2,
       "",
       "--click needs"},
      {"the finest MIL click",
       load_file_bytes(sample_texts),
       {"--card", "--click", "0.001mrad"},
       0,
       "Clicks of 0.001 MIL",
       ""},
      {"the finest MOA click",
       load_file_bytes(sample_texts),
       {"--card", "--click", "0.01moa"},
       0,
       "Clicks of 0.01 MOA",
       ""},
      {"a field without its NUL",
       unterminated_cartridge(),
       {"--table"},
       0,
       "\nX{29}\n",
       "^kordax: start.up: field cartridge has no NUL within its 30 bytes; read without its "
       "last byte, as the program reads it at start\n$"},
      {"no field with its NUL",
       std::string(load_image_size, '7'),
       {"--card", "--json"},
       0,
       "\"cartridge\": \"7{29}\"",
       "field barrel_length has no NUL within its 3 bytes \\(nor have 15 more\\)"},
      {"a wind from straight ahead drifts no side",
       with_fields(sample_texts, {{wind_angle, "360"}}), card_every_50, 0,
       "\n 1000 +0\\.00 +0\\.00 +0\\.00 +0\n", ""},
      {"nor on the metric card", with_fields(sample_texts, {{wind_angle, "360"}}),
       card_and({"--metric"}), 0, "\n 1000 +0\\.0 +0\\.00 +0\\.00 +0\n", ""},
      {"a wind from the right carries the shot left",
       load_file_bytes(sample_texts),
       {"--card"},
       0,
       "\n  500 +[0-9.]+ L +[0-9.]+ +[0-9.]+ +[0-9]+ Right\n",
       ""},
      {"a wind from the left carries it right",
       with_fields(sample_texts, {{wind_angle, "270"}}),
       {"--card"},
       0,
       "\n  500 +[0-9.]+ R +-[0-9.]+ +-[0-9.]+ +[0-9]+ Left\n",
       ""},
      {"a wind across the bore has nothing along it",
       load_file_bytes(sample_texts),
       {"--table", "--json"},
       0,
       "\"wind_along_bore\": 0\\}",
       ""},
      {"the inputs' units",
       load_file_bytes(sample_texts),
       {"--card", "--json"},
       0,
       "\"load_units\": \\{\"barrel_length\": \"in\", \"standard_barrel\": \"in\", "
       "\"muzzle_velocity\": \"ft/s\"",
       ""},
      {"the corrected values' units",
       load_file_bytes(sample_texts),
       {"--table", "--json", "--metric"},
       0,
       "\"corrected_units\": \\{\"velocity\": \"m/s\", \"ballistic_coefficient\": \"lb/in²\", "
       "\"wind_along_bore\": \"m/s\"\\}",
       ""},
      {"a misspelt report option",
       load_file_bytes(sample_texts),
       {"--tabel"},
       2,
       "",
       "^kordax: unknown option --tabel;"},
      {"a table of step 0",
       with_fields(sample_texts, {{step_distance, "0"}}),
       {"--table"},
       1,
       "",
       "^kordax: start.up: the table's step is 0; a table needs a step of 1 or more"},
      {"a table of a negative step",
       with_fields(sample_texts, {{step_distance, "-50"}}),
       {"--table", "--csv"},
       1,
       "",
       "the table's step is -50"},
      {"a card of a load of step 0",
       with_fields(sample_texts, {{step_distance, "0"}}),
       {"--card"},
       0,
       "\n 1000 ",
       ""},
  };
  // Finds a zero printed with a minus sign. "-0" and "-0.00" match; "-0.05" does not, because the
  // text after the zeros may not go on with a digit or a point.
  const std::regex negative_zero("-0(\\.0+)?(?![.0-9])");
  for (const Fault& f : faults) {
    // Written before the call and left in place until the next case, since
    // expect_text_rows_are_the_csv makes its own calls and reads the same file.
    write_whole_file("start.up", f.load);
    ReportOutcome outcome = report_outcome(f.arguments);
    EXPECT_EQ(outcome.status, f.status) << f.what << ": " << outcome.error;
    // An empty pattern matches whatever the output is, so cases that leave it empty are judged by
    // the other checks alone.
    EXPECT_TRUE(std::regex_search(outcome.output, std::regex(f.output_holds))) << f.what << "\n"
                                                                               << outcome.output;
    if (*f.error_holds) {
      EXPECT_TRUE(std::regex_search(outcome.error, std::regex(f.error_holds)))
          << f.what << ": " << outcome.error;
      EXPECT_EQ(outcome.error.find('\n'), outcome.error.size() - 1) << f.what;
    } else {
      EXPECT_EQ(outcome.error, "") << f.what;
    }
    if (f.status != 0) {
      EXPECT_EQ(outcome.output, "") << f.what;
      continue;
    }
    EXPECT_FALSE(std::regex_search(outcome.output, negative_zero)) << f.what << outcome.output;
    // True when neither --csv nor --json is among the arguments. Only such output has columns, so
    // the width limits below do not apply to the other two forms.
    bool text = f.arguments.end() ==
                std::find_if(f.arguments.begin(), f.arguments.end(),
                             [](const std::string& a) { return a == "--csv" || a == "--json"; });
    if (!text) continue;
    bool card = f.arguments[0] == "--card";
    EXPECT_LE(widest_line_cells(outcome.output), card ? 60u : 80u) << f.what << outcome.output;
    // Compares a plain --table with --table --csv for the load now in start.up. It does not see
    // the arguments of the case, which suits the text tables above because they are all called
    // with --table alone.
    if (!card) expect_text_rows_are_the_csv(f.what);
  }
}

namespace {
// The number after the words in the text, or NaN when the words are not there.
double number_after(const std::string& text, const std::string& words) {
  std::size_t at = text.find(words);
  // A comparison with NaN is false, so EXPECT_NEAR fails when the words are missing, where a 0
  // might pass for a real value.
  if (at == std::string::npos) return std::nan("");
  // strtod skips spaces before the number and stops at the first character that cannot belong to
  // it, so units or JSON marks may follow.
  return std::strtod(text.c_str() + at + words.size(), nullptr);
}

// Joins load images into one database: each record is the image followed by the single byte n. The
// order given here is the numbering, from 1.
std::string database_of(const std::vector<std::string>& loads) {
  std::string bytes;
  for (const std::string& load : loads) bytes += load + "n";
  return bytes;
}

// The sample load with a muzzle velocity of its own: 2525, 2550, ...
std::string numbered_load(int n) {
  std::string velocity = std::to_string(2500 + 25 * n);
  LoadTexts texts = sample_texts;
  // The field is set from velocity's own characters, so velocity has to live until load_file_bytes
  // has copied them, which it does as a local of this function.
  texts[10] = velocity.c_str();
  return load_file_bytes(texts);
}
}  // namespace

// Checks --record by comparing whole reports: the report of a record must equal that of the same
// load standing in start.up, which also means that the report may not depend on where the load
// came from.
TEST_F(ReportCommand, ARecordIsTheLoadTheDatabaseScreenListsUnderItsNumber) {
  std::vector<std::string> loads;
  // Thirteen loads with velocities from 2525 to 2825, all different, so a report made from a
  // neighbouring record would not compare equal.
  for (int n = 1; n <= 13; ++n) loads.push_back(numbered_load(n));
  write_whole_file("kordax.dta", database_of(loads));
  write_whole_file("Other.DTA", database_of({load_file_bytes(own_loads[1])}));
  // Load 13 is the third of page 2.
  write_whole_file("start.up", loads[12]);
  // Record 13 counts from 1 and the vector from 0, so it is loads[12], just written to start.up.
  EXPECT_EQ(report_outcome({"--card", "--record", "13"}).output, report_outcome({"--card"}).output);
  write_whole_file("start.up", load_file_bytes(own_loads[1]));
  EXPECT_EQ(report_outcome({"--table", "--json", "--record=1", "Other.DTA"}).output,
            report_outcome({"--table", "--json"}).output);
  // Named as the database screen shows it, the file is the one the program reads.
  EXPECT_EQ(report_outcome({"--table", "--json", "--record=1", "OTHER.DTA"}).output,
            report_outcome({"--table", "--json"}).output);
  EXPECT_EQ(report_outcome({"--table", "START.UP"}).output, report_outcome({"--table"}).output);
  // A number that is well formed but names no record, such as 14, 0 or -2, gives status 1, as only
  // the file can tell that it is absent. A word in place of the number, or a file of the wrong
  // kind for the option, gives status 2.
  const Refusal refusals[] = {
      {{"--card", "--record", "14"}, 1, "kordax.dta holds 13 loads: there is no load 14"},
      {{"--card", "--record", "0", "kordax.dta"}, 1, "there is no load 0"},
      {{"--table", "--record", "-2"}, 1, "there is no load -2"},
      {{"--card", "--record", "1", "none.dta"}, 1, "cannot read none.dta"},
      {{"--card", "--record", "two"}, 2, "--record needs the number of a load"},
      {{"--card", "--record", "1", "start.up"}, 2, "--record takes a load database"},
      {{"--table", "kordax.dta"}, 2, "kordax.dta is a load database: name its load with --record"},
  };
  expect_refused(refusals);
}

// Covers the inputs of the point-mass model. A report must name the model with the values it used,
// so that a printed card can be traced to its inputs, and a bad drag table must be refused with
// the line at which it goes wrong.
TEST_F(ReportCommand, ThePointMassModelIsNamedWithEachInputAndBadInputIsRefused) {
  write_whole_file("one_row.csv", "mach,cd\n0.5,0.2\n");
  write_whole_file("backwards.csv", "mach,cd\n0.5,0.2\n0.9,0.3\n0.8,0.3\n");
  write_whole_file("negative.csv", "0.5,0.2\n0.9,-0.3\n");
  write_whole_file("not_a_number.csv", "0.5,0.2\n0.9,nan\n");
  write_whole_file("empty.csv", "0.5,0.2\n0.9,\n");
  write_whole_file("words.csv", "Dear shooter,\nthis is no table.\n");
  // A good table, which the two files after it copy under names that are hard to print: one with a
  // control byte, one too long for its line, so the report has to cut it.
  write_whole_file("own.csv", "mach,cd\n0,0.2\n1,0.4\n3,0.3\n");
  write_whole_file("esc\x1b.csv", read_whole_file("own.csv"));
  write_whole_file("drag_table_of_a_bullet_of_my_own_with_a_long_name_and_more.csv",
                   read_whole_file("own.csv"));
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* output_holds;  // for status 0
    const char* error_holds;   // for a refusal
  };
  // The sign of the twist becomes a hand, so -9 is shown as 9 in, left-hand. Long values are cut
  // to six significant digits, 1.2345678 to 1.23457. Refused values lie just outside their range,
  // such as 100.5 % humidity or latitude 90.1. Twist and length are needed together, and an
  // azimuth needs a latitude.
  const Case cases[] = {
      {{"--table", "--drag", "G7", "--bc", "0.243"},
       0,
       "\nModel point mass, G7 drag, BC 0.243, humidity 0%\n",
       ""},
      {{"--card", "--drag=g1", "--humidity", "55", "--twist", "-9", "--length", "1.3"},
       0,
       "\nModel point mass, G1 drag, BC 0.418, humidity 55%\nBC 0.418 is the load's own: none "
       "entered for this bullet\nSpin drift: twist 9 in, left-hand; length 1.3 in\n",
       ""},
      {{"--card", "--drag", "g7", "--latitude", "-33.5"},
       0,
       "\nCoriolis: latitude -33.5°, azimuth 0° from north\n",
       ""},
      {{"--table", "--json", "--drag", "g7", "--bc", ".3", "--latitude", "10", "--azimuth", "270"},
       0,
       "\"model\": {\"name\": \"point mass\", \"drag\": \"G7\", \"bc\": 0.3, \"humidity\": 0, "
       "\"twist\": null, \"length\": null, \"latitude\": 10, \"azimuth\": 270, "
       "\"bc_is_the_loads\": false},\n  "
       "\"model_units\": {\"bc\": \"lb/in²\", \"humidity\": \"%\", \"twist\": \"in/turn\", "
       "\"length\": \"in\", \"latitude\": \"°\", \"azimuth\": \"°\"}",
       ""},
      {{"--card", "--json"}, 0, "\"model\": {\"name\": \"classic\"},\n  \"model_units\": {}", ""},
      {{"--card", "--drag", "own.csv"},
       0,
       "\nModel point mass, own drag table, BC 0.418, humidity 0%\nDrag table own.csv\n",
       ""},
      {{"--card", "--drag", "g7", "--bc", "0.123456789", "--humidity", "55.55555", "--twist",
        "-1e300", "--length", "1.2345678", "--latitude", "-45.123456", "--azimuth", "-1e300"},
       0,
       "\nSpin drift: twist 1e+300 in, left-hand; length 1.23457 in\n",
       ""},
      {{"--card", "--drag", "drag_table_of_a_bullet_of_my_own_with_a_long_name_and_more.csv"},
       0,
       "\nDrag table drag_table_of_a",
       ""},
      // A control in a name is shown as the PC's glyph for it, never sent to the terminal.
      {{"--card", "--drag", "esc\x1b.csv"}, 0, "\nDrag table esc\u2190.csv\n", ""},
      {{"--card", "--drag", "one_row.csv"}, 1, nullptr, "^kordax: one_row.csv: line 2: "},
      {{"--card", "--drag", "backwards.csv"}, 1, nullptr, "^kordax: backwards.csv: line 4: "},
      {{"--table", "--drag", "negative.csv"}, 1, nullptr, "^kordax: negative.csv: line 2: "},
      {{"--table", "--drag", "not_a_number.csv"},
       1,
       nullptr,
       "^kordax: not_a_number.csv: line 2: "},
      {{"--table", "--drag", "empty.csv"}, 1, nullptr, "^kordax: empty.csv: line 2: "},
      {{"--table", "--drag", "words.csv"}, 1, nullptr, "^kordax: words.csv: line 1: "},
      {{"--table", "--drag", "none.csv"}, 1, nullptr, "^kordax: cannot read none.csv: "},
      {{"--card", "--drag", "g7", "--bc", "0"}, 2, nullptr, "--bc needs a ballistic coefficient"},
      {{"--card", "--drag", "g7", "--bc", "-0.2"}, 2, nullptr, "--bc needs"},
      {{"--card", "--drag", "g7", "--twist", "0", "--length", "1"}, 2, nullptr, "--twist needs"},
      {{"--card", "--drag", "g7", "--humidity", "100.5"}, 2, nullptr, "--humidity needs"},
      {{"--card", "--drag", "g7", "--humidity", "-1"}, 2, nullptr, "--humidity needs"},
      {{"--table", "--drag", "g7", "--latitude", "90.1"}, 2, nullptr, "--latitude needs"},
      {{"--table", "--drag", "g7", "--latitude", "-91"}, 2, nullptr, "--latitude needs"},
      {{"--table", "--drag", "g7", "--length", "1.2"}, 2, nullptr, "needs the twist \\(--twist\\)"},
      {{"--table", "--drag", "g7", "--twist", "10"}, 2, nullptr, "needs the bullet's length"},
      {{"--table", "--drag", "g7", "--azimuth", "10"}, 2, nullptr, "needs the latitude"},
      {{"--card", "--bc", "0.3"}, 2, nullptr, "--bc is an input of the point-mass model"},
      {{"--card", "--drag", "g7", "--classic"}, 2, nullptr, "cannot be given together"},
      {{"--card", "--drag"}, 2, nullptr, "--drag needs a value"},
  };
  for (const Case& c : cases) {
    std::string call = ::testing::PrintToString(c.arguments);
    ReportOutcome outcome = report_outcome(c.arguments);
    EXPECT_EQ(outcome.status, c.status) << call << outcome.error;
    if (c.status == 0) {
      // The output is searched for literal text, but the error below is matched as a pattern, so
      // in this table only the error texts use ^ and escape their brackets.
      EXPECT_NE(outcome.output.find(c.output_holds), std::string::npos) << call << outcome.output;
      EXPECT_EQ(outcome.error, "") << call;
      continue;
    }
    EXPECT_EQ(outcome.output, "") << call;
    EXPECT_TRUE(std::regex_search(outcome.error, std::regex(c.error_holds)))
        << call << outcome.error;
    EXPECT_EQ(outcome.error.find('\n'), outcome.error.size() - 1) << call << outcome.error;
  }
}

// Goes full circle: --true finds a velocity or coefficient from a come-up or path that was seen,
// and the card made with that value must show the same come-up again. For the path, 600 yd are
// 21,600 in, so one MIL spans 21.6 in there and a low shot needs a positive come-up.
TEST_F(ReportCommand, TruingFindsTheValueWithWhichTheTableGivesWhatWasSeen) {
  struct Seen {
    std::vector<std::string> model;
    const char* value;
    const char* at;
    const char* seen_option;
    const char* seen;
    double come_up_mil;  // what the table must then give, worked out from what was seen
  };
  // 21.5 MOA is 6.254 MIL; a path of -100 in at 600 yd is 100 / 21.6 = 4.630 MIL.
  const Seen shots[] = {
      {{}, "velocity", "600", "--come-up", "3.9mil", 3.9},
      {{}, "bc", "700", "--come-up", "21.5moa", 6.254},
      {{"--drag", "g7", "--bc", "0.243"}, "velocity", "600", "--path", "-100", 4.630},
      {{"--drag", "g1"}, "bc", "800", "--come-up", "7mil", 7.0},
  };
  for (const Seen& s : shots) {
    std::vector<std::string> call = {"--true", s.value, "--at", s.at, s.seen_option, s.seen};
    call.insert(call.end(), s.model.begin(), s.model.end());
    std::string what = ::testing::PrintToString(call);
    ReportOutcome trued = report_outcome(call);
    ASSERT_EQ(trued.status, 0) << what << trued.error;
    // The report gives the angle in both units, MOA first, so the number after " MOA, " is the one
    // in MIL.
    EXPECT_NEAR(number_after(trued.output, " MOA, "), s.come_up_mil, 0.006) << what << trued.output;
    // The card of the load with the trued value in place gives the same come-up there.
    bool velocity = std::string(s.value) == "velocity";
    double found = number_after(trued.output, velocity ? "Muzzle velocity " : "coefficient ");
    // From and to are the same range, so the card has a single row and the first "mil" in its JSON
    // belongs to that range.
    std::vector<std::string> card = {"--card", "--json", "--from", s.at, "--to", s.at};
    std::string value_text = format_text(velocity ? "%.0f" : "%.3f", found);
    LoadTexts texts = sample_texts;
    bool point_mass = !s.model.empty();
    if (velocity) texts[10] = value_text.c_str();
    // The load's own field holds the coefficient without its leading zero, so "0.418" goes in as
    // ".418"; the + 1 steps over that zero and relies on a value below 1.
    if (!velocity && !point_mass) texts[ballistic_coefficient] = value_text.c_str() + 1;
    card.insert(card.end(), s.model.begin(), s.model.end());
    // With the point-mass model the trued coefficient goes in by --bc and the load keeps its own,
    // so this also shows that the option outranks the field.
    if (!velocity && point_mass) card.insert(card.end(), {"--bc", value_text});
    write_whole_file("start.up", load_file_bytes(texts));
    std::string card_json = report_outcome(card).output;
    // Puts the sample back at once, as the next shot must be trued against it and not against the
    // value just found.
    write_whole_file("start.up", load_file_bytes(sample_texts));
    // The value is rounded as a load field holds it: a foot a second, a thousandth.
    EXPECT_NEAR(number_after(card_json, "\"mil\": "), s.come_up_mil, velocity ? 0.01 : 0.03)
        << what << " with " << value_text << "\n"
        << card_json;
  }
  // Status 1 here means that the question was clear but has no answer. At the zero range the path
  // is fixed by the sighting, so no coefficient can be told from it. An angle without its unit,
  // 6.2, is refused because MOA and MIL would both fit.
  const Refusal refusals[] = {
      {{"--true", "velocity", "--at", "600", "--path", "500"},
       1,
       "no solution: no muzzle velocity"},
      {{"--true", "bc", "--at", "200", "--path", "0"}, 1, "no solution: at the zero range"},
      {{"--true", "bc", "--at", "900", "--path", "900", "--drag", "g7"}, 1, "no coefficient"},
      {{"--true", "speed", "--at", "600", "--path", "-9"}, 2, "--true needs velocity or bc"},
      {{"--true", "velocity", "--path", "-9"}, 2, "--at RANGE"},
      {{"--true", "velocity", "--at", "0", "--path", "-9"}, 2, "--at needs a range above 0"},
      {{"--true", "velocity", "--at", "600"}, 2, "--come-up ANGLE or --path INCHES"},
      {{"--true", "velocity", "--at", "600", "--path", "-9", "--come-up", "1mil"},
       2,
       "cannot be given together"},
      {{"--true", "velocity", "--at", "600", "--come-up", "6.2"}, 2, "--come-up needs an angle"},
      {{"--true", "velocity", "--at", "600", "--come-up", "6.2mil", "--csv"},
       2,
       "--csv is an option"},
      {{"--card", "--at", "600"}, 2, "--at is an option of --true only"},
  };
  expect_refused(refusals);
}

// Checks who wins when a setting comes from several places: the command line over rangecard.txt,
// and that file over the load and the built-in defaults.
TEST_F(ReportCommand, TheBulletsCardSettingsServeAndTheCommandLineWins) {
  write_whole_file("rangecard.txt",
                   "bullet 150 0.308 .308 Winchester\nfrom 300\nto 500\nevery 200\n"
                   "click 0.5 MOA\nmodel point-mass\ndrag g7\ncoefficient 0.25\n");
  struct Case {
    std::vector<std::string> arguments;
    const char* holds;
    const char* lacks;
  };
  // The file asks for 300 to 500 by 200, so the rows are 300 and 500 and the card may not show
  // 100, 400 or 700. With --every 100 the kept limits still hold and 400 appears. The kept click
  // stays 0.5 MOA even with --metric.
  const Case cases[] = {
      {{"--card"}, "\nModel point mass, G7 drag, BC 0.25,", "\n  700 "},
      {{"--card"}, "\nClicks of 0.5 MOA,", "\n  100 "},
      {{"--card"}, "\n  500 ", "\n  400 "},
      {{"--card", "--metric"}, "\nClicks of 0.5 MOA,", ""},
      {{"--card", "--every", "100", "--click", "0.1mil"}, "\n  400 ", "0.5 MOA"},
      {{"--card", "--bc", "0.3"}, "G7 drag, BC 0.3,", "BC 0.25"},
      {{"--table", "--classic"}, "\n  500 ", "Model"},
      // The kept coefficient is a G7 one: with G1 the load's own serves, and says so.
      {{"--card", "--drag", "g1"}, "G1 drag, BC 0.418,", "BC 0.25"},
      {{"--card", "--bc", "0.5", "--drag", "g1"}, "G1 drag, BC 0.5,", ""},
      {{"--card", "--drag", "G7"}, "G7 drag, BC 0.25,", "the load's own"},
      // A velocity is trued with the coefficient the file keeps, and says which.
      {{"--true", "velocity", "--at", "400", "--path", "-20"},
       "\nwith the point-mass model, G7 drag, BC 0.250 lb/in²\n",
       ""},
      {{"--true", "velocity", "--at", "400", "--path", "-20", "--drag", "g1"},
       "\nwith the point-mass model, G1 drag, BC 0.418 lb/in², the load's own\n",
       ""},
  };
  for (const Case& c : cases) {
    std::string call = ::testing::PrintToString(c.arguments);
    ReportOutcome outcome = report_outcome(c.arguments);
    EXPECT_EQ(outcome.status, 0) << call << outcome.error;
    EXPECT_NE(outcome.output.find(c.holds), std::string::npos) << call << outcome.output;
    // An empty text is found in any string at position 0, so without this test the rows that have
    // nothing to exclude would fail.
    if (*c.lacks) {
      EXPECT_EQ(outcome.output.find(c.lacks), std::string::npos) << call;
    }
  }
  // Another bullet has no settings of its own: the card's coefficient is not its.
  write_whole_file("start.up", load_file_bytes(own_loads[1]));
  // The settings file's bullet line says 150 and 0.308, this load has 55 and .224. The G7 model
  // still applies, but with the load's own .255 instead of the kept 0.25, and the click is 0.1 MIL
  // and not the other bullet's 0.5 MOA.
  ReportOutcome other = report_outcome({"--card", "--metric"});
  EXPECT_NE(other.output.find("G7 drag, BC 0.255,"), std::string::npos) << other.output;
  EXPECT_NE(other.output.find("Clicks of 0.1 MIL,"), std::string::npos) << other.output;
}
