// The whole program under a seeded stream of random keys, restarted whenever it
// quits: after every key each screen rule holds, the program asks for a key again
// within a bounded number of console calls, and at the end every file it keeps is
// whole. KORDAX_RANDOM_KEYS_SEED replays a run; KORDAX_RANDOM_KEYS sets how many
// keys are sent.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/load_state.h"
#include "loads/database_file_choice.h"
#include "loads/load_database_file.h"
#include "loads/rifle_file.h"
#include "screen/keys.h"
#include "screen/screen_kit.h"
#include "shell/program.h"
#include "support/fresh_program.h"
#include "support/recorded_screen.h"
#include "support/screen_rules.h"
#include "support/test_folder.h"
#include "system/file_names.h"

namespace {
constexpr long default_key_count = 30'000;
// A wait for a key that takes longer than this in real time is a loop that
// never asks for one, even where it makes no console call at all.
constexpr unsigned watchdog_seconds = 20;
// Far more console calls than any screen makes between two keys.
constexpr long calls_between_keys = 100'000;

// Every key of the PC keyboard the program knows, in groups drawn with their own
// weights: a form refuses a value until a number is typed, so digits come often
// enough to leave every form, and the keys that end an edit often enough to move.
struct KeyGroup {
  std::vector<uint16_t> keys;
  int weight;
};

std::vector<uint16_t> characters(const char* text) {
  std::vector<uint16_t> keys;
  for (const char* c = text; *c != '\0'; ++c) keys.push_back(keys::of_char(*c));
  return keys;
}

// Punctuation leaves out '/', so that no typed file name leaves the scratch folder;
// n comes only as a capital (every command takes either), so that typed texts never
// spell the screen rules' "nan" or "inf". Alt+letter comes as the PC sends it: 0
// with the letter's scan code.
std::vector<KeyGroup> keyboard_groups() {
  std::vector<uint16_t> alt_letters;
  for (char c = 'a'; c <= 'z'; ++c) alt_letters.push_back(keys::of_char(c) & 0xFF00);
  return {
      {characters("0123456789.-"), 35},
      {{keys::enter, keys::esc, keys::up, keys::down}, 15},
      {characters("abcdefghijklmopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"), 25},
      {characters(" !\"#$%&'()*+,:;<=>?@[\\]^_`{|}~"), 8},
      {{keys::backspace, keys::tab, keys::shift_tab, keys::left, keys::right, keys::home, keys::end,
        keys::page_up, keys::page_down, keys::insert, keys::del, keys::f1},
       12},
      {alt_letters, 5},
  };
}

// The random stream.
class RandomKeys {
 public:
  explicit RandomKeys(unsigned seed) : random(seed), groups(keyboard_groups()) {
    std::vector<int> weights;
    for (const KeyGroup& group : groups) weights.push_back(group.weight);
    group_choice = std::discrete_distribution<std::size_t>(weights.begin(), weights.end());
  }
  uint16_t next() {
    const std::vector<uint16_t>& keys = groups[group_choice(random)].keys;
    return keys[std::uniform_int_distribution<std::size_t>(0, keys.size() - 1)(random)];
  }
  int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

 private:
  std::mt19937 random;
  std::vector<KeyGroup> groups;
  std::discrete_distribution<std::size_t> group_choice;
};

unsigned chosen_seed() {
  if (const char* seed = std::getenv("KORDAX_RANDOM_KEYS_SEED")) {
    return static_cast<unsigned>(std::strtoul(seed, nullptr, 10));
  }
  return std::random_device{}();
}

long chosen_key_count() {
  const char* count = std::getenv("KORDAX_RANDOM_KEYS");
  return count != nullptr ? std::atol(count) : default_key_count;
}

unsigned seed_in_use = 0;
// Ends the last start of the program once every key has been sent.
struct AllKeysSent {};

void stop_on_watchdog(int) {
  char message[96];
  int length = std::snprintf(message, sizeof message,
                             "\nno key asked for in %u s; replay with KORDAX_RANDOM_KEYS_SEED=%u\n",
                             watchdog_seconds, seed_in_use);
  if (write(2, message, static_cast<std::size_t>(length)) < 0) {
  }
  std::abort();
}

// The sample load, its small n made capital as the keys' are.
std::string sample_bytes() {
  std::string bytes = read_whole_file(std::string(KORDAX_SOURCE_DIR) + "/examples/start.up");
  std::replace(bytes.begin(), bytes.end(), 'n', 'N');
  return bytes;
}

std::string sample_rifle() {
  RifleRecord record{};
  std::memset(&record, ' ', sizeof record);
  auto put = [](char* field, std::size_t bytes, const char* text) {
    std::memcpy(field, text, std::strlen(text));
    field[bytes - 1] = '\0';
  };
  put(record.cartridge, sizeof record.cartridge, ".308 WiNchester");
  put(record.rifle_maker, sizeof record.rifle_maker, "Tikka");
  put(record.rifle_model, sizeof record.rifle_model, "T3x");
  put(record.scope_maker, sizeof record.scope_maker, "Leupold");
  put(record.scope_model, sizeof record.scope_model, "VX-3");
  put(record.barrel_length, sizeof record.barrel_length, "22");
  put(record.serial_number, sizeof record.serial_number, "12345");
  for (auto& comment : record.comments) put(comment, sizeof comment, "");
  record.reserved = '\0';
  return {reinterpret_cast<const char*>(&record), sizeof record};
}

// Names of the folder's files whose name ends with the extension, in any case.
std::vector<std::string> files_ending(const std::string& extension) {
  std::vector<std::string> names;
  for (const std::string& name : folder_entries()) {
    if (name.size() >= extension.size() &&
        lower_case(name.substr(name.size() - extension.size())) == lower_case(extension)) {
      names.push_back(name);
    }
  }
  return names;
}

class RandomKeysTest : public ::testing::Test {
 protected:
  RandomKeysTest() {
    write_whole_file("start.up", sample_bytes());
    write_whole_file("kordax.dta", sample_bytes() + "n" + sample_bytes() + "n");
    write_whole_file("rifle.dbr", sample_rifle());
    const char* printer = std::getenv("KORDAX_PRINTER");
    if (printer != nullptr) saved_printer = printer;
    setenv("KORDAX_PRINTER", (folder.path() + "/printer.prn").c_str(), 1);
    std::signal(SIGALRM, stop_on_watchdog);
  }
  ~RandomKeysTest() override {
    alarm(0);
    std::signal(SIGALRM, SIG_DFL);
    if (saved_printer.empty()) {
      unsetenv("KORDAX_PRINTER");
    } else {
      setenv("KORDAX_PRINTER", saved_printer.c_str(), 1);
    }
  }

  TemporaryFolder folder;
  ScriptedConsole keyboard;
  Display display{keyboard};
  std::string saved_printer;
};

void check_screen_after_key(Display& display, Program& program, long keys_sent) {
  for (const std::string& breach :
       {screen_breach(display.screen), known_layout_breach(display.screen, program.loads.slots[0]),
        load_texts_breach(program.loads.slots[0].text, "working load"),
        load_texts_breach(program.loads.slots[1].text, "second load")}) {
    if (breach.empty()) continue;
    std::string screen;
    for (int row = 1; row <= screen_rows; ++row)
      screen += screen_row_text(display.screen, row) + "\n";
    ADD_FAILURE() << "after key " << keys_sent << ": " << breach << "\n" << screen;
    throw ScriptExhausted{};
  }
}

void check_files() {
  EXPECT_EQ(startup_file_breach("start.up"), "");
  for (const std::string& database : files_ending(".dta")) {
    EXPECT_EQ(database_file_breach(database), "");
  }
  EXPECT_EQ(database_file_breach("bdata.bak"), "");
  EXPECT_EQ(whole_records_breach("rifle.dbr", sizeof(RifleRecord)), "");
  EXPECT_EQ(report_text_breach(read_whole_file("printer.prn"), "the printer"), "");
}

TEST_F(RandomKeysTest, EveryScreenKeepsItsRulesUnderRandomKeys) {
  seed_in_use = chosen_seed();
  long key_count = chosen_key_count();
  SCOPED_TRACE("replay with KORDAX_RANDOM_KEYS_SEED=" + std::to_string(seed_in_use));
  RandomKeys random(seed_in_use);
  long keys_sent = 0;
  keyboard.keep_screens = false;
  keyboard.call_limit = calls_between_keys;
  Program program;
  keyboard.on_wait = [&] {
    check_screen_after_key(display, program, keys_sent);
    alarm(watchdog_seconds);
    if (keys_sent == key_count) throw AllKeysSent{};
    keyboard.type(random.next());
    ++keys_sent;
  };
  const char* const start_options[] = {nullptr, "-d", "-p", "-e"};
  int starts = 0;
  bool stopped = false;
  while (!stopped) {
    reset_program(display, program);
    const char* option = start_options[random.pick(4)];
    const char* arguments[] = {"kordax", option};
    ++starts;
    try {
      run_program(display, program, option == nullptr ? 1 : 2, arguments);
    } catch (ScriptExhausted&) {
      stopped = true;
    } catch (AllKeysSent&) {
      stopped = true;
    }
  }
  alarm(0);
  check_files();
  std::printf("random keys: %ld keys over %d starts, seed %u\n", keys_sent, starts, seed_in_use);
}
}  // namespace
