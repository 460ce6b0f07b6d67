// Fuzz target: a typed database or table file name. The first byte picks the
// prompt (the table file, the database choice); the rest is typed over the name it
// offers. The folder holds the program's own files and a FIFO named as a database:
// none of them may be written or opened as data by a name typed at a prompt.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_program.h"
#include "loads/load_database_file.h"
#include "screen/keys.h"
#include "support/screen_rules.h"

namespace {
struct KeptFile {
  const char* name;
  std::string bytes;
};

std::vector<KeptFile> program_files() {
  std::string record = sample_startup() + "n";
  return {{"start.up", sample_startup()},
          {"kordax.dta", record + record},
          {"other.dta", record},
          {"bdata.bak", record},
          {"rifle.dbr", std::string(559, ' ')}};
}
bool ends_edit(uint16_t key) {
  return key == keys::enter || key == keys::esc || key == keys::up || key == keys::down;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Display& display = fuzz_display();
  if (size < 1) return -1;
  start_fuzz_run(display, {reinterpret_cast<const char*>(data), size});
  std::vector<KeptFile> kept = program_files();
  for (const KeptFile& file : kept) put_file(file.name, file.bytes);
  mkfifo("pipe.dta", 0600);
  bool table_file = data[0] % 2 == 0;
  std::vector<FuzzKey> keys = {key(' '), key(table_file ? 'f' : 'd')};
  for (int i = 0; i < 12; ++i) keys.push_back({keys::del});
  // The name ends at the first key that ends an edit, as the user's would.
  for (const FuzzKey& typed :
       keys_from_bytes({reinterpret_cast<const char*>(data) + 1, size - 1})) {
    if (ends_edit(typed.key)) break;
    keys.push_back(typed);
  }
  keys.push_back({keys::enter});
  keys.push_back(key('x'));
  run_program_with_keys(display, {}, keys);
  for (const KeptFile& file : kept) {
    if (file_bytes(file.name) == file.bytes) continue;
    require(display, std::string(file.name) + " was changed by a name typed at a prompt");
  }
  require(display, database_file_breach("kordax.dta"));
  return 0;
}
