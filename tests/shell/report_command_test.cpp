// kordax --table and --card: what each call writes or why it is refused, and the
// table's numbers against the main screen's for the sample load and loads of our own.
#include "shell/report_command.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>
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
std::string load_file_bytes(const LoadTexts& texts) {
  LoadSlot slot{};
  put_texts(slot, texts);
  std::string bytes(load_image_size, '\0');
  std::memcpy(bytes.data(), &slot.text, load_image_size);
  return bytes;
}

std::vector<std::string> words_of(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The lines after the last rule line of the text table: one a row.
std::vector<std::string> table_row_lines(const std::string& table) {
  std::size_t rule = table.rfind("───\n");
  std::istringstream in(table.substr(rule + std::strlen("───\n")));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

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

  ReportCommand() { write_whole_file("start.up", load_file_bytes(sample_texts)); }
};

TEST_F(ReportCommand, EachCallWritesItsFormOrIsRefusedWithOneLine) {
  write_whole_file("short.up", load_file_bytes(sample_texts).substr(0, 60));
  write_whole_file("other.up", load_file_bytes(own_loads[1]));
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* output_begins;  // for status 0
    const char* error_holds;    // for a refusal
  };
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
      EXPECT_EQ(outcome.output.rfind(c.output_begins, 0), 0u) << call << "\n" << outcome.output;
      EXPECT_EQ(outcome.error, "") << call;
      continue;
    }
    EXPECT_EQ(outcome.output, "") << call;
    EXPECT_EQ(outcome.error.rfind("kordax: ", 0), 0u) << call;
    EXPECT_NE(outcome.error.find(c.error_holds), std::string::npos) << call << outcome.error;
    EXPECT_EQ(outcome.error.find('\n'), outcome.error.size() - 1) << call << outcome.error;
    bool says_how_to_call = outcome.error.find("call kordax --") != std::string::npos;
    EXPECT_EQ(says_how_to_call, c.status == 2) << call << outcome.error;
  }
}

TEST_F(ReportCommand, WithoutStartUpInTheFolderTheCallSaysWhereToRunIt) {
  std::remove("start.up");
  ReportOutcome outcome = report_outcome({"--card"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.output, "");
  EXPECT_NE(outcome.error.find("cannot read start.up"), std::string::npos) << outcome.error;
  EXPECT_NE(outcome.error.find("folder of start.up"), std::string::npos) << outcome.error;
}

TEST_F(ReportCommand, TheTableIsTheMainScreensNumberForNumber) {
  for (const LoadTexts& texts : sample_and_own_loads()) {
    write_whole_file("start.up", load_file_bytes(texts));
    current_load = LoadSlot{};
    put_texts(current_load, texts);
    parse_slot_fields(current_load);
    derive_load(current_load);
    draw_main_table(display, current_load);
    std::vector<std::string> rows = table_row_lines(report_outcome({"--table"}).output);
    ASSERT_EQ(rows.size(), 11u) << texts[9];
    for (int i = 0; i < 11; ++i) {
      std::vector<std::string> shown = words_of(screen_row_text(display.screen, 8 + i));
      std::vector<std::string> written = words_of(rows[static_cast<std::size_t>(i)]);
      ASSERT_EQ(written.size(), shown.size()) << texts[9] << " row " << i;
      for (std::size_t w = 0; w < shown.size(); ++w) {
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
      std::vector<std::string> call = {"--card", "--from", "0", "--every", "50"};
      if (metric) call.push_back("--metric");
      std::string card = report_outcome(call).output;
      EXPECT_LE(widest_line_cells(card), 60u) << texts[9] << " metric " << metric << "\n" << card;
      EXPECT_EQ(card.find("nan"), std::string::npos) << card;
    }
  }
}

namespace {
std::string with_fields(LoadTexts texts, std::initializer_list<std::pair<int, const char*>> set) {
  for (auto [field, text] : set) texts[static_cast<std::size_t>(field)] = text;
  return load_file_bytes(texts);
}

// Field numbers of the image.
constexpr int wind_angle = 6, step_distance = 8, cartridge = 9, ballistic_coefficient = 12;

// A .22 LR whose drop and path at 900 and 1000 yd fill their columns.
const LoadTexts rimfire = {"18",  "18",     "0",    "59",   "29.92", "10", "90",  "0",
                           "100", ".22 LR", "1080", ".224", ".125",  "40", "1.5", "50"};

std::string unterminated_cartridge() {
  std::string bytes = load_file_bytes(sample_texts);
  std::size_t offset = load_field_slots[cartridge].offset;
  bytes.replace(offset, load_field_slots[cartridge].bytes,
                std::string(load_field_slots[cartridge].bytes, 'X'));
  return bytes;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> cells_of(std::string record) {
  if (!record.empty() && record.back() == '\r') record.pop_back();
  std::vector<std::string> cells;
  std::istringstream in(record);
  for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
  if (!record.empty() && record.back() == ',') cells.push_back("");
  return cells;
}

// Each text row holds seven words, each the CSV's number, or dashes where the CSV has
// none or one of ten characters or more (wider than the narrowest column).
void expect_text_rows_are_the_csv(const std::string& what) {
  std::vector<std::string> text = table_row_lines(report_outcome({"--table"}).output);
  std::vector<std::string> csv = lines_of(report_outcome({"--table", "--csv"}).output);
  ASSERT_EQ(csv.size(), text.size() + 1) << what;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::vector<std::string> words = words_of(text[i]);
    std::vector<std::string> cells = cells_of(csv[i + 1]);
    ASSERT_EQ(words.size(), 7u) << what << ": " << text[i];
    ASSERT_EQ(cells.size(), 7u) << what << ": " << csv[i + 1];
    for (std::size_t c = 0; c < 7; ++c) {
      bool dashed = words[c] == "--" && (cells[c].empty() || cells[c].size() >= 10);
      EXPECT_TRUE(words[c] == cells[c] || dashed) << what << ": " << text[i] << " / " << csv[i + 1];
    }
  }
}
}  // namespace

TEST_F(ReportCommand, FaultsOfTheTextFormsAreMended) {
  const std::string absurd_coefficient =
      with_fields(sample_texts, {{ballistic_coefficient, ".01"}});
  const std::vector<std::string> card_every_50 = {"--card", "--from", "0", "--every", "50"};
  auto card_and = [&](std::initializer_list<const char*> more) {
    std::vector<std::string> call = card_every_50;
    call.insert(call.end(), more.begin(), more.end());
    return call;
  };
  struct Fault {
    const char* what;
    std::string load;
    std::vector<std::string> arguments;
    int status;
    const char* output_holds;  // a pattern, or empty
    const char* error_holds;   // a pattern, or empty for no error at all
  };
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
       "\"corrected_units\": \\{\"velocity\": \"m/s\", \"ballistic_coefficient\": \"\", "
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
  const std::regex negative_zero("-0(\\.0+)?(?![.0-9])");
  for (const Fault& f : faults) {
    write_whole_file("start.up", f.load);
    ReportOutcome outcome = report_outcome(f.arguments);
    EXPECT_EQ(outcome.status, f.status) << f.what << ": " << outcome.error;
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
    bool text = f.arguments.end() ==
                std::find_if(f.arguments.begin(), f.arguments.end(),
                             [](const std::string& a) { return a == "--csv" || a == "--json"; });
    if (!text) continue;
    bool card = f.arguments[0] == "--card";
    EXPECT_LE(widest_line_cells(outcome.output), card ? 60u : 80u) << f.what << outcome.output;
    if (!card) expect_text_rows_are_the_csv(f.what);
  }
}
