// The fuzz targets' scratch folder, program start and checking console.
#include "fuzz_program.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "engine/load_state.h"
#include "platform/file_names.h"
#include "screen/console.h"
#include "screen/keys.h"
#include "screen/screen_kit.h"
#include "shell/program.h"
#include "support/fresh_program.h"
#include "support/screen_rules.h"

namespace {
struct KeysUsedUp {};
// Thrown when a rule is broken while exploring past the faults already known.
struct RunStopped {};
bool inside_run = false;

// Console calls the program may make between two keys: far more than any screen
// needs to draw and wait, far fewer than a loop that never asks for a key makes.
constexpr long calls_between_keys = 100'000;

void show_screen() {
  for (int row = 1; row <= screen_rows; ++row) {
    std::fprintf(stderr, "%2d|%s|\n", row, screen_row_text(row).c_str());
  }
}

// A wait this long in real time is the program blocked (in a FIFO's open, say),
// not drawing: every screen asks for its key within milliseconds.
constexpr auto longest_wait = std::chrono::seconds(5);

class FuzzConsole : public Console {
 public:
  std::deque<FuzzKey> keys;
  std::deque<uint16_t> typed_ahead;
  long long now = 36'000'000;
  long calls = 0;
  std::chrono::steady_clock::time_point last_key_time = std::chrono::steady_clock::now();

  bool key_waiting() override {
    count_call();
    return !typed_ahead.empty();
  }
  uint16_t read_key() override {
    if (typed_ahead.empty()) take_next_key();
    calls = 0;
    last_key_time = std::chrono::steady_clock::now();
    uint16_t key = typed_ahead.front();
    typed_ahead.pop_front();
    return key;
  }
  void wait_for_key(int milliseconds) override {
    count_call();
    if (!typed_ahead.empty()) return;
    if (!keys.empty()) {
      take_next_key();
      return;
    }
    now += milliseconds;
  }
  void pause(int milliseconds) override {
    count_call();
    now += milliseconds;
  }
  long long clock_milliseconds() override {
    count_call();
    return now;
  }
  void bell() override {}
  void run_shell() override {}
  void present() override {}
  // The graph's pixels are drawn either way; this picks what the screen holds.
  bool show_pixels(const uint8_t*, int, int) override { return pixels; }
  void hide_pixels() override {}
  bool pixels = false;

 private:
  void count_call() {
    if (++calls > calls_between_keys) require("the program made 100000 calls without a key");
  }
  // The program waits for a key: its screen must keep the rules.
  void take_next_key() {
    auto waited = std::chrono::steady_clock::now() - last_key_time;
    if (waited > longest_wait) require("the program took over 5 s to ask for a key");
    require(screen_breach(the_screen));
    require(known_layout_breach(the_screen));
    require(load_texts_breach(current_load.text, "working load"));
    require(load_texts_breach(second_load.text, "second load"));
    if (std::getenv("KORDAX_FUZZ_SHOW") != nullptr) show_screen();
    if (keys.empty()) throw KeysUsedUp{};
    FuzzKey next = keys.front();
    keys.pop_front();
    typed_ahead.push_back(next.key);
  }
};

FuzzConsole fuzz_console;
bool quit = false;
std::string folder;
std::string current_input;

std::string folder_root;

int remove_entry(const char* path, const struct stat*, int, FTW*) {
  return remove(path);
}

// The scratch folder goes when the fuzzer ends its run; after a crash it stays
// with what the program left in it.
void remove_folder() {
  if (chdir("/") == 0) nftw(folder_root.c_str(), remove_entry, 8, FTW_DEPTH | FTW_PHYS);
}

void make_folder() {
  // In memory where there is such a folder: every save of the program syncs.
  char pattern[] = "/dev/shm/kordax-fuzz-XXXXXX";
  if (access("/dev/shm", W_OK) != 0) std::memcpy(pattern, "/tmp/kordax-fuzz-XXXXXX", 24);
  // Nested so that a typed "../" name stays within the scratch folder.
  folder_root = mkdtemp(pattern);
  folder = folder_root + "/a/b/c/d";
  std::atexit(remove_folder);
  std::string path;
  for (const char* part : {"/a", "/b", "/c", "/d"}) {
    path = (path.empty() ? std::string(pattern) : path) + part;
    mkdir(path.c_str(), 0700);
  }
  setenv("KORDAX_PRINTER", (folder + "/printer.prn").c_str(), 1);
}

void empty_folder() {
  for (const std::string& name : names_in_folder()) unlink(name.c_str());
}

template <typename Run>
void run_with_keys(const std::vector<FuzzKey>& keys, Run run) {
  fuzz_console.keys.assign(keys.begin(), keys.end());
  fuzz_console.typed_ahead.clear();
  fuzz_console.calls = 0;
  fuzz_console.last_key_time = std::chrono::steady_clock::now();
  quit = false;
  inside_run = true;
  try {
    run();
    quit = true;
  } catch (KeysUsedUp&) {
  } catch (RunStopped&) {
  }
  inside_run = false;
}

// With KORDAX_FUZZ_KEEP_GOING naming a file, a broken rule is written there once
// for each kind (its text without numbers, up to the colon), the input beside it
// (the file's name with the kind's number), and ends only the run: long runs can
// look for new faults while known ones are still being fixed.
bool keep_going(const std::string& breach) {
  const char* findings = std::getenv("KORDAX_FUZZ_KEEP_GOING");
  if (findings == nullptr) return false;
  static std::set<std::string> kinds;
  std::string kind;
  for (char c : breach.substr(0, breach.find(':'))) {
    if (c < '0' || c > '9') kind += c;
  }
  if (kinds.insert(kind).second) {
    put_file(format_text("%s.%zu", findings, kinds.size()), current_input);
    if (FILE* out = std::fopen(findings, "a")) {
      std::fprintf(out, "input %s.%zu\n", findings, kinds.size());
      std::fprintf(out, "RULE BROKEN: %s\n", breach.c_str());
      for (int row = 1; row <= screen_rows; ++row) {
        std::fprintf(out, "%2d|%s|\n", row, screen_row_text(row).c_str());
      }
      std::fclose(out);
    }
  }
  return true;
}
}  // namespace

// Recording where each of the program's many small blocks was allocated costs the
// fuzz runs a good part of their time; errors are caught the same without it. Replay
// a finding with ASAN_OPTIONS=malloc_context_size=30 for the allocation stacks.
extern "C" const char* __asan_default_options() {
  return "malloc_context_size=0";
}

void start_fuzz_run(std::string_view input) {
  current_input = input;
  if (folder.empty()) make_folder();
  if (chdir(folder.c_str()) != 0) std::abort();
  empty_folder();
  use_console(fuzz_console);
  fuzz_console.pixels = false;
  reset_program();
}

void put_file(const std::string& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string file_bytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string with_capital_n(std::string_view bytes) {
  std::string text(bytes);
  std::replace(text.begin(), text.end(), 'n', 'N');
  return text;
}

std::string sample_startup() {
  static const std::string bytes =
      with_capital_n(file_bytes(KORDAX_SOURCE_DIR "/examples/start.up"));
  return bytes;
}

void run_program_with_keys(std::vector<const char*> arguments, const std::vector<FuzzKey>& keys) {
  arguments.insert(arguments.begin(), "kordax");
  run_with_keys(keys, [&] { run_program(static_cast<int>(arguments.size()), arguments.data()); });
}

void run_screen_with_keys(void (*screen)(), const std::vector<FuzzKey>& keys) {
  run_with_keys(keys, screen);
}

bool program_quit() {
  return quit;
}

void require(const std::string& breach) {
  if (breach.empty()) return;
  if (keep_going(breach)) {
    if (inside_run) throw RunStopped{};
    return;
  }
  std::fprintf(stderr, "\nRULE BROKEN: %s\n", breach.c_str());
  show_screen();
  std::abort();
}

void show_graph_as_pixels(bool pixels) {
  fuzz_console.pixels = pixels;
}

FuzzKey key(char c) {
  return {keys::of_char(c)};
}

std::vector<FuzzKey> keys_from_bytes(std::string_view bytes) {
  static const uint16_t special[] = {
      keys::enter, keys::esc,          keys::backspace,    keys::tab,    keys::shift_tab,
      keys::up,    keys::down,         keys::left,         keys::right,  keys::home,
      keys::end,   keys::page_up,      keys::page_down,    keys::insert, keys::del,
      keys::f1,    0x1E00 /* Alt+A */, 0x2D00 /* Alt+X */,
  };
  std::vector<FuzzKey> keys;
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    if ((byte >= 0x20 && byte < 0x7F) || c == '\r' || c == '\x1b' || c == '\b' || c == '\t') {
      keys.push_back(key(c == 'n' ? 'N' : c));
    } else {
      keys.push_back({special[(byte & 0x7F) % std::size(special)]});
    }
  }
  return keys;
}
