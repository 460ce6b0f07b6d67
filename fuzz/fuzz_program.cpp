// The fuzz targets' scratch folder, program start and checking console.
#include "fuzz_program.h"

#include <fcntl.h>
#include <linux/landlock.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <sstream>
#include <thread>

#include "engine/load_state.h"
#include "screen/console.h"
#include "screen/keys.h"
#include "screen/screen_kit.h"
#include "shell/program.h"
#include "support/fresh_program.h"
#include "support/recorded_screen.h"
#include "support/screen_rules.h"
#include "system/file_names.h"
#include "system/whole_file.h"

namespace {
struct KeysUsedUp {};
// Thrown when a rule is broken while exploring past the faults already known.
struct RunStopped {};
bool inside_run = false;
// Leaves the fuzzer as it would on its own when a Ctrl-C or SIGTERM has come.
void leave_if_interrupted();

// Console calls the program may make between two keys: far more than any screen
// needs to draw and wait, far fewer than a loop that never asks for a key makes.
constexpr long calls_between_keys = 100'000;

void show_screen(Display& display) {
  for (int row = 1; row <= screen_rows; ++row) {
    std::fprintf(stderr, "%2d|%s|\n", row, screen_row_text(display.screen, row).c_str());
  }
}

// A wait this long in real time is the program blocked (in a FIFO's open, say),
// not drawing: every screen asks for its key within milliseconds.
constexpr auto longest_wait = std::chrono::seconds(5);

// Cell by cell here rather than by Cell's own comparison, whose copy in the program
// traces every comparison for the fuzzer.
bool same_cells(const TextScreen& one, const TextScreen& other) {
  for (int row = 0; row < screen_rows; ++row) {
    const Cell* cell = one.cells[row].data();
    const Cell* was = other.cells[row].data();
    for (int column = 0; column < screen_columns; ++column) {
      if (cell[column].character != was[column].character ||
          cell[column].colour != was[column].colour ||
          cell[column].background != was[column].background) {
        return false;
      }
    }
  }
  return true;
}

bool same_screen(const TextScreen& one, const TextScreen& other) {
  return same_cells(one, other) &&
         std::memcmp(&one.window, &other.window, sizeof one.window) == 0 && one.row == other.row &&
         one.column == other.column && one.colour == other.colour &&
         one.background == other.background && one.cursor_visible == other.cursor_visible &&
         one.cursor_shape == other.cursor_shape;
}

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
  PixelArea pixel_area() override { return pixels ? PixelArea{640, 350} : PixelArea{}; }
  bool show_pixels(const uint8_t*, int, int) override { return pixels; }
  void hide_pixels() override {}
  bool pixels = false;
  // The program under test, fresh for each run.
  Program program;

 private:
  // What the rules last held for: the checks read nothing else, so a key that
  // changes none of it (a key of no meaning on a menu, say) needs no second look.
  TextScreen checked_screen;
  LoadImage checked_working{};
  LoadImage checked_second{};
  bool checked = false;

  bool unchanged_since_checked() const {
    return checked && same_screen(screen_shown(), checked_screen) &&
           std::memcmp(&program.loads.slots[0].text, &checked_working, sizeof checked_working) ==
               0 &&
           std::memcmp(&program.loads.slots[1].text, &checked_second, sizeof checked_second) == 0;
  }
  void remember_checked() {
    checked_screen = screen_shown();
    checked_working = program.loads.slots[0].text;
    checked_second = program.loads.slots[1].text;
    checked = true;
  }

  void count_call() {
    leave_if_interrupted();
    if (++calls > calls_between_keys)
      require(fuzz_display(), "the program made 100000 calls without a key");
  }
  // The program waits for a key: its screen must keep the rules.
  void take_next_key() {
    auto waited = std::chrono::steady_clock::now() - last_key_time;
    if (waited > longest_wait)
      require(fuzz_display(), "the program took over 5 s to ask for a key");
    if (!unchanged_since_checked()) {
      require(fuzz_display(), screen_breach(screen_shown()));
      require(fuzz_display(), known_layout_breach(screen_shown(), program.loads.slots[0]));
      require(fuzz_display(), load_texts_breach(program.loads.slots[0].text, "working load"));
      require(fuzz_display(), load_texts_breach(program.loads.slots[1].text, "second load"));
      remember_checked();
    }
    if (std::getenv("KORDAX_FUZZ_SHOW") != nullptr) show_screen(fuzz_display());
    if (keys.empty()) throw KeysUsedUp{};
    FuzzKey next = keys.front();
    keys.pop_front();
    typed_ahead.push_back(next.key);
  }
};

FuzzConsole fuzz_console;
Display display_of_runs{fuzz_console};
bool quit = false;
std::string current_input;

// The scratch folder's levels, outermost first (empty until it is made). The program
// works in the innermost; a typed "../" name writes into the ones above, and so stays
// within the scratch folder.
std::vector<std::string> scratch_levels;

const std::string& program_folder() {
  return scratch_levels.back();
}

// Removes every entry of the folder but its subfolders (unlink leaves those).
void unlink_files_in(const std::string& folder) {
  std::vector<std::string> names;
  visit_names_in_folder(folder, [&names](const char* name) { names.emplace_back(name); });
  for (const std::string& name : names) unlink((folder + "/" + name).c_str());
}

// The scratch folder goes when the fuzzer ends its run, by time or when interrupted;
// after a crash it stays with what the program left in it.
void remove_folder() {
  if (chdir("/") != 0) return;
  for (auto level = scratch_levels.rbegin(); level != scratch_levels.rend(); ++level) {
    unlink_files_in(*level);
    rmdir(level->c_str());
  }
}

// libFuzzer leaves at once, skipping exit handlers, when it is interrupted (Ctrl-C,
// SIGTERM); its handler allocates, and so hangs when the signal lands inside the
// allocator. Instead the interrupting signals are held back in every thread and taken
// by a thread of ours, and the thread that runs the program removes its scratch folder
// and then calls libFuzzer's handler, at its next console call or run: never in the
// middle of a write or of an allocation.
std::atomic<int> interrupted_by{0};
siginfo_t interruption;

sigset_t interrupting_signals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  return signals;
}

// Does what the signal's handler, most likely libFuzzer's, would have done.
[[noreturn]] void hand_on_interruption() {
  int signal = interrupted_by.load();
  struct sigaction handler;
  sigaction(signal, nullptr, &handler);
  if (handler.sa_flags & SA_SIGINFO) {
    handler.sa_sigaction(signal, &interruption, nullptr);
  } else if (handler.sa_handler != SIG_DFL && handler.sa_handler != SIG_IGN) {
    handler.sa_handler(signal);
  }
  std::signal(signal, SIG_DFL);
  sigset_t signals = interrupting_signals();
  pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
  raise(signal);
  std::_Exit(128 + signal);
}

void leave_if_interrupted() {
  if (interrupted_by.load(std::memory_order_relaxed) == 0) return;
  remove_folder();
  hand_on_interruption();
}

// A program that makes no console call for this long is stuck (the hang rule would
// stop it sooner); the folder is then removed from here.
constexpr auto longest_wait_for_interruption = std::chrono::seconds(6);

void take_interruptions() {
  sigset_t signals = interrupting_signals();
  while (sigwaitinfo(&signals, &interruption) < 0) {
  }
  interrupted_by.store(interruption.si_signo);
  std::this_thread::sleep_for(longest_wait_for_interruption);
  leave_if_interrupted();
}

// Before libFuzzer starts its threads, so that they inherit the held signals. The
// taking thread holds every signal, so that libFuzzer's timeout alarm, say, is still
// handled in a thread of its own.
void take_interruptions_in_a_thread() {
  sigset_t signals = interrupting_signals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  sigset_t all;
  sigset_t held;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &held);
  std::thread(take_interruptions).detach();
  pthread_sigmask(SIG_SETMASK, &held, nullptr);
}

// Folders the fuzzer itself writes in: where it started, its corpus folders, the
// folders of its artifacts and of the findings kept while exploring.
std::vector<std::string> fuzzer_folders;
bool writes_confined = false;

void add_fuzzer_folder(const std::string& path) {
  struct stat status;
  char* absolute = realpath(path.c_str(), nullptr);
  if (absolute != nullptr && stat(absolute, &status) == 0 && S_ISDIR(status.st_mode)) {
    fuzzer_folders.push_back(absolute);
  }
  std::free(absolute);
}

// Landlock's right to truncate (its third version), which these headers may not name.
constexpr __u64 landlock_truncate = 1ULL << 14;

int landlock_abi() {
  return static_cast<int>(
      syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION));
}

bool allow_writes_beneath(int ruleset, const std::string& path, __u64 access) {
  int fd = open(path.c_str(), O_PATH | O_CLOEXEC);
  if (fd < 0) return false;
  landlock_path_beneath_attr rule{access, fd};
  bool added = syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &rule, 0) == 0;
  close(fd);
  return added;
}

// A typed name may point anywhere, as a user's may, and the table file is written
// wherever it points. The run may write only in its scratch folder and the fuzzer's
// own folders, so that a name such as "/etc/hosts" is refused by the system (and the
// program's message for it is checked) instead of obeyed.
bool confine_writes() {
  int abi = landlock_abi();
  if (abi < 1) return false;
  __u64 file_writes = LANDLOCK_ACCESS_FS_WRITE_FILE;
  if (abi >= 3) file_writes |= landlock_truncate;
  __u64 writes = file_writes | LANDLOCK_ACCESS_FS_REMOVE_DIR | LANDLOCK_ACCESS_FS_REMOVE_FILE |
                 LANDLOCK_ACCESS_FS_MAKE_CHAR | LANDLOCK_ACCESS_FS_MAKE_DIR |
                 LANDLOCK_ACCESS_FS_MAKE_REG | LANDLOCK_ACCESS_FS_MAKE_SOCK |
                 LANDLOCK_ACCESS_FS_MAKE_FIFO | LANDLOCK_ACCESS_FS_MAKE_BLOCK |
                 LANDLOCK_ACCESS_FS_MAKE_SYM;
  if (abi >= 2) writes |= LANDLOCK_ACCESS_FS_REFER;
  landlock_ruleset_attr attributes{};
  attributes.handled_access_fs = writes;
  int ruleset =
      static_cast<int>(syscall(SYS_landlock_create_ruleset, &attributes, sizeof attributes, 0));
  if (ruleset < 0) return false;
  // The emptied scratch folder itself is removed from its parent when the run ends.
  bool allowed = allow_writes_beneath(ruleset, scratch_levels.front(), writes) &&
                 allow_writes_beneath(ruleset, folder_of(scratch_levels.front()),
                                      LANDLOCK_ACCESS_FS_REMOVE_DIR) &&
                 allow_writes_beneath(ruleset, "/dev/null", file_writes);
  for (const std::string& path : fuzzer_folders) {
    allowed = allowed && allow_writes_beneath(ruleset, path, writes);
  }
  allowed = allowed && prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
            syscall(SYS_landlock_restrict_self, ruleset, 0) == 0;
  close(ruleset);
  return allowed;
}

void make_folder() {
  // In memory where there is such a folder: every save of the program syncs. The
  // process number in the name tells whose folder it is.
  std::string parent = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  std::string pattern = format_text("%s/kordax-fuzz-%d-XXXXXX", parent.c_str(), getpid());
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  scratch_levels = {pattern};
  for (const char* nested : {"a", "b", "c", "d"}) {
    scratch_levels.push_back(scratch_levels.back() + "/" + nested);
    mkdir(scratch_levels.back().c_str(), 0700);
  }
  std::atexit(remove_folder);
  setenv("KORDAX_PRINTER", (program_folder() + "/printer.prn").c_str(), 1);
  writes_confined = confine_writes();
  if (!writes_confined) {
    std::fprintf(stderr,
                 "Writes cannot be confined to the scratch folder (no Landlock): "
                 "no '/' is typed, so that every typed name stays in it.\n");
  }
}

// Every level is emptied, the nested folders kept: a typed "../" name writes into the
// folders above, and a folder that only grows makes each save's sweep slower.
void empty_folders() {
  for (const std::string& level : scratch_levels) unlink_files_in(level);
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
bool keep_going(Display& display, const std::string& breach) {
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
        std::fprintf(out, "%2d|%s|\n", row, screen_row_text(display.screen, row).c_str());
      }
      std::fclose(out);
    }
  }
  return true;
}

// Every run works in the scratch folder, so a name relative to the folder the fuzzer
// started in would be read or written in the scratch folder instead.
std::string from_start_folder(const std::string& path) {
  static const std::string start_folder = [] {
    char* folder = getcwd(nullptr, 0);
    std::string name = folder != nullptr ? folder : ".";
    std::free(folder);
    return name;
  }();
  return path.empty() || path[0] == '/' ? path : start_folder + "/" + path;
}

// libFuzzer's flags that name a file it writes.
struct PathFlag {
  std::string_view flag;
  bool places_artifacts;
};
constexpr PathFlag path_flags[] = {
    {"-artifact_prefix=", true},
    {"-exact_artifact_path=", true},
    {"-merge_control_file=", false},
};

// Corpus folders, input files and the artifact and control files are made absolute
// before libFuzzer reads its arguments; artifacts go to the start folder by default.
std::vector<std::string> arguments_from_start_folder(int argc, char** argv) {
  std::vector<std::string> arguments(argv, argv + argc);
  bool artifacts_placed = false;
  for (std::string& argument : std::span(arguments).subspan(1)) {
    if (argument[0] != '-') argument = from_start_folder(argument);
    for (const PathFlag& path : path_flags) {
      if (!argument.starts_with(path.flag)) continue;
      argument = std::string(path.flag) + from_start_folder(argument.substr(path.flag.size()));
      artifacts_placed = artifacts_placed || path.places_artifacts;
    }
  }
  if (!artifacts_placed) arguments.push_back("-artifact_prefix=" + from_start_folder("./"));
  return arguments;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static std::vector<std::string> arguments = arguments_from_start_folder(*argc, *argv);
  static std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(arguments.size());
  *argv = pointers.data();
  if (const char* findings = std::getenv("KORDAX_FUZZ_KEEP_GOING")) {
    std::string absolute = from_start_folder(findings);
    setenv("KORDAX_FUZZ_KEEP_GOING", absolute.c_str(), 1);
    add_fuzzer_folder(folder_of(absolute));
  }
  bool runs_inputs = true;
  add_fuzzer_folder(".");
  for (const std::string& argument : std::span(arguments).subspan(1)) {
    if (argument[0] != '-') add_fuzzer_folder(argument);
    for (const PathFlag& path : path_flags) {
      if (argument.starts_with(path.flag)) {
        add_fuzzer_folder(folder_of(argument.substr(path.flag.size())));
      }
    }
    for (std::string flag : {"-jobs=", "-workers=", "-fork=", "-merge=", "-minimize_crash="}) {
      if (argument.starts_with(flag)) runs_inputs = false;
    }
  }
  // Confined now, before libFuzzer starts its threads: a thread started before would
  // stay free, and out of reach of the leak check's stop of every thread. A process
  // that only starts others (-jobs, -fork, -merge) leaves each to confine itself.
  if (runs_inputs) {
    make_folder();
    take_interruptions_in_a_thread();
  }
  return 0;
}

// Recording where each of the program's many small blocks was allocated costs the
// fuzz runs a good part of their time; errors are caught the same without it. Replay
// a finding with ASAN_OPTIONS=malloc_context_size=30 for the allocation stacks.
extern "C" const char* __asan_default_options() {
  return "malloc_context_size=0";
}

void start_fuzz_run(Display& display, std::string_view input) {
  current_input = input;
  if (scratch_levels.empty()) make_folder();
  leave_if_interrupted();
  if (chdir(program_folder().c_str()) != 0) std::abort();
  empty_folders();
  fuzz_console.pixels = false;
  // Each run counts its own calls between keys: a target that reads none adds up none.
  fuzz_console.calls = 0;
  reset_program(display, fuzz_console.program);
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

void run_program_with_keys(Display& display, std::vector<const char*> arguments,
                           const std::vector<FuzzKey>& keys) {
  arguments.insert(arguments.begin(), "kordax");
  run_with_keys(keys, [&] {
    run_program(display, fuzz_console.program, static_cast<int>(arguments.size()),
                arguments.data());
  });
}

void run_screen_with_keys(Display& display, void (*screen)(Display&),
                          const std::vector<FuzzKey>& keys) {
  run_with_keys(keys, [&] { screen(display); });
}

Display& fuzz_display() {
  return display_of_runs;
}

bool program_quit() {
  return quit;
}

void require(Display& display, const std::string& breach) {
  if (breach.empty()) return;
  if (keep_going(display, breach)) {
    if (inside_run) throw RunStopped{};
    return;
  }
  std::fprintf(stderr, "\nRULE BROKEN: %s\n", breach.c_str());
  show_screen(display);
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
    bool typed =
        (byte >= 0x20 && byte < 0x7F) || c == '\r' || c == '\x1b' || c == '\b' || c == '\t';
    if (typed && (c != '/' || writes_confined)) {
      keys.push_back(key(c == 'n' ? 'N' : c));
    } else {
      keys.push_back({special[(byte & 0x7F) % std::size(special)]});
    }
  }
  return keys;
}
