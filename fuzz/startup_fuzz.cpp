// Fuzz target: a start.up of any bytes, read, derived and shown on the main table,
// the editors, the parameters screen and the comparison with itself, then saved.
#include <cstddef>
#include <cstdint>

#include "fuzz_program.h"
#include "screen/keys.h"
#include "support/screen_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Display& display = fuzz_display();
  start_fuzz_run(display, {reinterpret_cast<const char*>(data), size});
  put_file("start.up", with_capital_n({reinterpret_cast<const char*>(data), size}));
  run_program_with_keys(display, {},
                        {
                            key(' '),
                            key('p'),
                            key('x'),
                            key('e'),
                            {keys::esc},
                            key('l'),
                            {keys::esc},
                            key('m'),
                            key('n'),
                            {keys::esc},
                            {keys::esc},
                            key('x'),
                            key('q'),
                        });
  if (program_quit()) require(display, startup_file_breach("start.up"));
  return 0;
}
