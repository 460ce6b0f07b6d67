// Fuzz target: the program's files linked to each other in its folder. The first
// bytes lay the folder out: each of the program's names is a file of its own, a hard
// link of another, a symbolic link to another, or another user's symbolic link; one
// more byte goes into the name of a database (a control byte, say). The rest are keys
// from the title screen on. Whatever they do (the table file, deleting and adding
// loads, quitting), every file keeps the form of the names it is reached by, and
// another user's link stays as it was and is never written through.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_program.h"
#include "loads/load_database_file.h"
#include "loads/rifle_file.h"
#include "screen/keys.h"
#include "support/screen_rules.h"

namespace {
// What a file reached by the name must hold. The table file's name holds no data of
// its own; linked with one of the data files, it takes that file's form.
enum class Form { load, database, rifle, table };

enum class Made { own_file, hard_link, symbolic_link, others_link };

struct Entry {
  std::string name;
  Form form;
  Made made = Made::own_file;
  std::size_t target = 0;
};

// The last name is never made: a link to it dangles until a write makes the file.
constexpr std::size_t made_names = 7;
constexpr std::size_t layout_bytes = made_names + 1;
constexpr uid_t other_user = 65534;

std::vector<Entry> program_names(char in_database_name) {
  if (in_database_name == '\0' || in_database_name == '/') in_database_name = '\x7f';
  return {{"start.up", Form::load},
          {"kordax.dta", Form::database},
          {"bdata.bak", Form::database},
          {"rifle.dbr", Form::rifle},
          {"default.log", Form::table},
          {"other.dta", Form::database},
          {std::string("a") + in_database_name + ".dta", Form::database},
          {"gone.dta", Form::database}};
}

// A link of the user's joins two names of one form; the table file's name takes the
// form of the first data file it is linked with.
bool forms_fit(Form& one, Form& other) {
  if (one == Form::table) one = other;
  if (other == Form::table) other = one;
  return one == other;
}

// Each made name's byte: how it is made (low two bits) and the name it links to.
std::vector<Entry> lay_out(const uint8_t* layout) {
  std::vector<Entry> entries = program_names(static_cast<char>(layout[made_names]));
  for (std::size_t i = 0; i < made_names; ++i) {
    Entry& entry = entries[i];
    entry.made = static_cast<Made>(layout[i] & 3);
    entry.target = (layout[i] >> 2) % entries.size();
    Entry& target = entries[entry.target];
    // A hard link links a name laid out before as a file of its own, which it stays.
    bool possible = entry.target != i && (entry.made != Made::hard_link ||
                                          (entry.target < i && target.made == Made::own_file));
    bool made_by_user = entry.made == Made::hard_link || entry.made == Made::symbolic_link;
    if (!possible || (made_by_user && !forms_fit(entry.form, target.form))) {
      entry.made = Made::own_file;
    }
  }
  return entries;
}

std::string contents_of(Form form) {
  std::string record = sample_startup() + "n";
  switch (form) {
    case Form::load:
      return sample_startup();
    case Form::database:
      return record + record;
    case Form::rifle:
      return std::string(sizeof(RifleRecord), ' ');
    case Form::table:
      break;
  }
  return "AN OLD TABLE\r\n";
}

// Hard links are made to the files of their own first, symbolic links last, so that
// a hard link never links a symbolic one.
void make_folder(std::vector<Entry>& entries) {
  for (std::size_t i = 0; i < made_names; ++i)
    put_file(entries[i].name, contents_of(entries[i].form));
  for (Entry& entry : entries) {
    if (entry.made != Made::hard_link) continue;
    unlink(entry.name.c_str());
    if (link(entries[entry.target].name.c_str(), entry.name.c_str()) != 0) {
      entry.made = Made::own_file;
      put_file(entry.name, contents_of(entry.form));
    }
  }
  for (Entry& entry : entries) {
    if (entry.made != Made::symbolic_link && entry.made != Made::others_link) continue;
    unlink(entry.name.c_str());
    bool made = symlink(entries[entry.target].name.c_str(), entry.name.c_str()) == 0;
    if (made && entry.made == Made::others_link) {
      made = lchown(entry.name.c_str(), other_user, other_user) == 0;
      if (!made) unlink(entry.name.c_str());
    }
    if (!made) {
      entry.made = Made::own_file;
      put_file(entry.name, contents_of(entry.form));
    }
  }
}

// True when the name's links, followed, pass another user's: what the name reaches
// is then not the program's to keep in form.
bool reached_through_others_link(const std::vector<Entry>& entries, std::size_t at) {
  for (std::size_t hops = 0; hops < entries.size(); ++hops) {
    if (entries[at].made == Made::others_link) return true;
    if (entries[at].made != Made::symbolic_link) return false;
    at = entries[at].target;
  }
  return false;
}

std::string link_breach(const Entry& entry, const std::string& target) {
  struct stat status;
  char pointed[256];
  ssize_t length = readlink(entry.name.c_str(), pointed, sizeof pointed);
  if (lstat(entry.name.c_str(), &status) != 0 || !S_ISLNK(status.st_mode) ||
      status.st_uid != other_user || length < 0 ||
      std::string(pointed, static_cast<std::size_t>(length)) != target) {
    return entry.name + ", another user's link, was changed";
  }
  return "";
}

std::string form_breach(const Entry& entry) {
  struct stat status;
  if (stat(entry.name.c_str(), &status) != 0) return "";
  switch (entry.form) {
    case Form::load:
      return startup_file_breach(entry.name);
    case Form::database: {
      std::string breach = whole_records_breach(entry.name, load_record_size);
      return breach.empty() ? database_file_breach(entry.name) : breach;
    }
    case Form::rifle:
      return whole_records_breach(entry.name, sizeof(RifleRecord));
    case Form::table:
      break;
  }
  return report_text_breach(file_bytes(entry.name), entry.name.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < layout_bytes) return -1;
  start_fuzz_run({reinterpret_cast<const char*>(data), size});
  std::vector<Entry> entries = lay_out(data);
  make_folder(entries);
  std::vector<FuzzKey> keys = {key(' ')};
  std::vector<FuzzKey> typed =
      keys_from_bytes({reinterpret_cast<const char*>(data) + layout_bytes, size - layout_bytes});
  keys.insert(keys.end(), typed.begin(), typed.end());
  run_program_with_keys({}, keys);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].made == Made::others_link) {
      require(link_breach(entries[i], entries[entries[i].target].name));
    }
    if (!reached_through_others_link(entries, i)) require(form_breach(entries[i]));
  }
  return 0;
}
