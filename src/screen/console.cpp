// The program-wide console that screens read keys from and present through.
#include "screen/console.h"

namespace {
Console* active_console = nullptr;
}

void use_console(Console& console) {
  active_console = &console;
}

Console& console() {
  return *active_console;
}
