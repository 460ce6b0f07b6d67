// Fuzz target: one database record of any bytes (a partial one when short) after
// two sample records, made the working load and the second load of a comparison.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_program.h"
#include "loads/load_database_file.h"
#include "screen/keys.h"
#include "support/screen_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Display& display = fuzz_display();
  if (size > load_record_size) return -1;
  start_fuzz_run(display, {reinterpret_cast<const char*>(data), size});
  put_file("start.up", sample_startup());
  std::string sample_record = sample_startup() + "n";
  std::string record = with_capital_n({reinterpret_cast<const char*>(data), size});
  put_file("kordax.dta", sample_record + sample_record + record);
  run_program_with_keys(
      display, {"-d"},
      {
          key(' '),      {keys::enter}, key('s'),    key('3'),      {keys::enter}, key('p'),
          key('x'),      key('m'),      key('d'),    {keys::enter}, key('s'),      key('3'),
          {keys::enter}, {keys::esc},   {keys::esc}, key('x'),      key('o'),      key('4'),
          key('5'),      {keys::enter}, key('8'),    {keys::enter}, key('x'),      key('q'),
      });
  if (program_quit()) require(display, startup_file_breach("start.up"));
  return 0;
}
