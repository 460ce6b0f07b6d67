// Gathering terminal output for one update and writing it in one write() call.
#include "platform/terminal_output.h"

#include <curses.h>
#include <term.h>

#include <string>

#include "system/whole_file.h"

namespace {
// tputs hands each byte to a callback that takes no context: it adds to the string
// this points to while tputs runs.
std::string* capability_bytes = nullptr;

int add_capability_byte(int byte) {
  *capability_bytes += static_cast<char>(byte);
  return byte;
}
}  // namespace

void output_bytes(TerminalOutput& output, std::string_view bytes) {
  output.pending.append(bytes);
}

void output_capability(TerminalOutput& output, const char* capability) {
  output.pending += captured_capability(capability);
}

const char* terminal_capability(const char* name) {
  const char* value = tigetstr(name);
  return value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

std::string captured_capability(const char* capability) {
  std::string bytes;
  if (capability != nullptr && capability != reinterpret_cast<const char*>(-1)) {
    capability_bytes = &bytes;
    tputs(capability, 1, add_capability_byte);
    capability_bytes = nullptr;
  }
  return bytes;
}

void flush_output(TerminalOutput& output) {
  if (output.pending.empty()) return;
  write_all(output.fd, output.pending.data(), output.pending.size());
  output.pending.clear();
}
