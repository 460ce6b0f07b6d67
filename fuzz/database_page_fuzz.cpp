// Fuzz target: a load database of any bytes, paged through, viewed, added to and
// chosen from, as the database screen does at the -d start option.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_program.h"
#include "loads/load_database_file.h"
#include "screen/keys.h"
#include "support/screen_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Display& display = fuzz_display();
  start_fuzz_run(display, {reinterpret_cast<const char*>(data), size});
  put_file("start.up", sample_startup());
  std::string database = with_capital_n({reinterpret_cast<const char*>(data), size});
  put_file("kordax.dta", database);
  // The default database; Next, Previous, End, Home; Add Current; View the first
  // load and back; Select the first load; Quit.
  run_program_with_keys(display, {"-d"},
                        keys_from_bytes(" \rnp\x8a\x89"
                                        "cv1\rxs1\rq"));
  std::string written = file_bytes("kordax.dta");
  if (written != database) {
    require(display, whole_records_breach("kordax.dta", load_record_size));
    LoadImage added;
    std::memcpy(&added, written.data() + written.size() - load_record_size, load_image_size);
    require(display, load_texts_breach(added, "the added record"));
  }
  if (program_quit()) require(display, startup_file_breach("start.up"));
  return 0;
}
