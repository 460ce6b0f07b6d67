// Kills during saves: the program is killed (SIGKILL) at every call by which a save
// changes files, and with every write also cut in half. After each kill every file is
// whole, the old one or the new one (an append may leave a piece of a record after
// the last whole one, which no reader counts); none is missing, and nothing else is
// left but temporary files under names no data file has. The next save then removes
// those, writes over the piece, and gives the same files as a save never killed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/sample_load_run.h"

namespace {
namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

constexpr std::size_t load_record_size = 95;
constexpr std::size_t rifle_record_size = 559;
constexpr int killed_status = 128 + 9;

// The steps of a save: what leads to it, the key that makes it and the screen that
// shows it done (for Quit, the end of the program).
struct Save {
  const char* name;
  std::function<bool(PtyTerminal&)> lead_up;
  std::string key;
  std::function<bool(PtyTerminal&)> done;
  const char* appended_file;  // nullptr: every file is written whole
  std::size_t record_size;
};

void PrintTo(const Save& save, std::ostream* out) {
  *out << save.name;
}

struct KillPoint {
  int call;  // 0: none
  bool torn;
};

struct SaveRun {
  bool led_up = false;
  bool done = false;
  bool killed = false;
  std::vector<std::string> calls;
};

Files sample_files() {
  std::string load = file_bytes(source_file("examples/start.up"));
  std::string other_rifle(rifle_record_size, '\0');
  other_rifle.replace(0, 7, ".30-06 ");
  return {{"start.up", load},
          {"kordax.dta", load + "n" + load + "n" + load + "n"},
          {"rifle.dbr", other_rifle},
          {"default.log", "an old table\n"}};
}

Files files_in(const std::string& folder) {
  Files files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename().string()] = file_bytes(entry.path().string());
  }
  return files;
}

void put_files(const std::string& folder, const Files& files) {
  for (const auto& [name, bytes] : files) {
    std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
  }
}

// The program's temporary files carry a mark of sixteen hexadecimal digits.
bool is_temporary_name(const std::string& name) {
  if (name.size() != 24 || name.rfind(".kordax-", 0) != 0) return false;
  for (char c : name.substr(8)) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string asan_options_for_a_preloaded_library() {
  const char* options = std::getenv("ASAN_OPTIONS");
  std::string joined = options != nullptr ? std::string(options) + ":" : "";
  return joined + "verify_asan_link_order=0";
}

bool at_database_page(PtyTerminal& terminal) {
  if (!reach_main_table(terminal)) return false;
  terminal.send("d");
  if (!shows(terminal, 11, "Database Files Available")) return false;
  terminal.send(sent_key::enter);
  return shows(terminal, 9, "3-");
}

const Save saves[] = {
    {"start.up at Quit",
     [](PtyTerminal& terminal) {
       if (!reach_main_table(terminal)) return false;
       terminal.send("e");
       if (!shows(terminal, 3, "ENVIRONMENTAL")) return false;
       if (!type_key_by_key(terminal, "1000")) return false;
       terminal.send(sent_key::esc);
       return shows(terminal, 22, "Quit");
     },
     "q", [](PtyTerminal& terminal) { return terminal.wait_for_exit() == 0; }, nullptr, 0},
    {"a database Add", at_database_page, "c",
     [](PtyTerminal& terminal) { return shows(terminal, 10, "4-"); }, "kordax.dta",
     load_record_size},
    {"a database Delete",
     [](PtyTerminal& terminal) {
       if (!at_database_page(terminal)) return false;
       terminal.send("d");
       if (!shows(terminal, 19, "Enter the number")) return false;
       return terminal.press("2");
     },
     sent_key::enter,
     [](PtyTerminal& terminal) {
       return terminal.wait_until([&] {
         return row_holds(terminal, 8, "2-") && !row_holds(terminal, 9, "3-") &&
                !row_holds(terminal, 19, "Enter the number");
       });
     },
     nullptr, 0},
    {"rifle.dbr append",
     [](PtyTerminal& terminal) {
       if (!reach_main_table(terminal)) return false;
       terminal.send("i");
       if (!shows(terminal, 13, "There is no current rifle")) return false;
       terminal.send("y");
       if (!shows(terminal, 3, "RIFLE INFORMATION ENTRY")) return false;
       if (!type_key_by_key(terminal, "Tikka")) return false;
       for (int field = 1; field < 11; ++field) {
         if (!terminal.press(sent_key::enter)) return false;
       }
       return true;
     },
     sent_key::enter, [](PtyTerminal& terminal) { return shows(terminal, 22, "Quit"); },
     "rifle.dbr", rifle_record_size},
    {"the table file",
     [](PtyTerminal& terminal) {
       if (!reach_main_table(terminal)) return false;
       terminal.send("f");
       return shows(terminal, 2, "Enter a file name");
     },
     sent_key::enter, [](PtyTerminal& terminal) { return shows(terminal, 22, "Quit"); }, nullptr,
     0},
};

class KillsDuringSaves : public ::testing::TestWithParam<Save> {
 protected:
  // Runs the program in the folder up to the save and makes it, with the fault
  // library counting (and logging) the calls that change files and killing the
  // program at the kill point. A program still running once the save is done is
  // killed by the end of the terminal.
  SaveRun run_save(const std::string& folder, KillPoint point) {
    fs::remove(log_path);
    PtyTerminal terminal{
        {folder,
         {},
         {std::string("LD_PRELOAD=") + KORDAX_FAULT_SHIM, "KORDAX_FAULT_LOG=" + log_path,
          "KORDAX_KILL_AT=" + std::to_string(point.call),
          point.torn ? "KORDAX_KILL_TORN=1" : "KORDAX_KILL_TORN=",
          "ASAN_OPTIONS=" + asan_options_for_a_preloaded_library()}}};
    SaveRun run;
    run.led_up = GetParam().lead_up(terminal);
    if (run.led_up) {
      terminal.send(GetParam().key);
      run.done = GetParam().done(terminal);
      run.killed = !run.done && terminal.wait_for_exit() == killed_status;
    }
    if (!run.led_up || (!run.done && !run.killed)) ADD_FAILURE() << terminal.picture();
    run.calls = lines_of(file_bytes(log_path));
    return run;
  }

  // Each file is the old or the new one, or for the appended file its whole records
  // are, and anything else in the folder is a temporary file.
  void expect_whole_files(const Files& after_kill, bool torn) {
    for (const auto& [name, bytes] : after_kill) {
      if (!before.contains(name) && !after.contains(name)) {
        EXPECT_TRUE(is_temporary_name(name)) << name << " left in the folder";
        continue;
      }
      std::string whole = bytes;
      if (GetParam().appended_file != nullptr && name == GetParam().appended_file) {
        std::size_t piece = bytes.size() % GetParam().record_size;
        EXPECT_TRUE(piece == 0 || torn) << name << " ends in a piece of a record";
        whole.resize(bytes.size() - piece);
      }
      bool old_file = before.contains(name) && whole == before.at(name);
      bool new_file = after.contains(name) && whole == after.at(name);
      EXPECT_TRUE(old_file || new_file) << name << " is neither the old nor the new file";
    }
    for (const auto& [name, bytes] : before) {
      EXPECT_TRUE(after_kill.contains(name)) << name << " is missing";
    }
  }

  bool leaves_something_to_mend(const Files& after_kill) {
    for (const auto& [name, bytes] : after_kill) {
      if (is_temporary_name(name)) return true;
    }
    const char* appended = GetParam().appended_file;
    return appended != nullptr && after_kill.at(appended).size() % GetParam().record_size != 0;
  }

  ScratchFolder logs;
  std::string log_path = logs.file("calls.log");
  Files before = sample_files();
  Files after;
};

TEST_P(KillsDuringSaves, LeaveEveryFileWholeAndTheNextSaveMendsTheRest) {
  std::vector<std::string> calls;
  {
    ScratchFolder folder;
    put_files(folder.path(), before);
    SaveRun reference = run_save(folder.path(), {0, false});
    ASSERT_TRUE(reference.done);
    ASSERT_FALSE(reference.calls.empty()) << "the save changed no file";
    after = files_in(folder.path());
    calls = reference.calls;
  }
  std::vector<KillPoint> points;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    int call = static_cast<int>(i) + 1;
    points.push_back({call, false});
    bool writes = calls[i].find(" write ") != std::string::npos ||
                  calls[i].find(" pwrite ") != std::string::npos;
    if (writes) points.push_back({call, true});
  }
  for (const KillPoint& point : points) {
    SCOPED_TRACE(calls[static_cast<std::size_t>(point.call) - 1] + (point.torn ? " (torn)" : ""));
    ScratchFolder folder;
    put_files(folder.path(), before);
    SaveRun killed = run_save(folder.path(), point);
    ASSERT_TRUE(killed.killed);
    Files after_kill = files_in(folder.path());
    expect_whole_files(after_kill, point.torn);
    if (leaves_something_to_mend(after_kill)) {
      ASSERT_TRUE(run_save(folder.path(), {0, false}).done);
      EXPECT_EQ(files_in(folder.path()), after);
    }
  }
  std::printf("%s: %zu kill points tried\n", GetParam().name, points.size());
}

std::string test_name(const ::testing::TestParamInfo<Save>& save) {
  return test_name_of(save.param.name);
}

INSTANTIATE_TEST_SUITE_P(EachSave, KillsDuringSaves, ::testing::ValuesIn(saves), test_name);
}  // namespace
