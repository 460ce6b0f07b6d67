// Writes the sample working load (examples/start.up) with the program's own
// start.up writer, into the current directory.
#include <cstdio>

#include "engine/load_state.h"
#include "sample_load.h"
#include "shell/startup_file.h"

int main() {
  LoadSlot load{};
  put_texts(load, sample_texts);
  if (Result<> written = write_startup(load); !written) {
    std::fprintf(stderr, "make_sample_load: %s\n", written.error().c_str());
    return 1;
  }
  return 0;
}
