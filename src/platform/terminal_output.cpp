// Gathering terminal output for one update and writing it in one write() call.
#include "platform/terminal_output.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <string>

#include "platform/whole_file.h"

namespace {
int output_fd = STDOUT_FILENO;

std::string pending;
}  // namespace

void send_output_to(int fd) {
  output_fd = fd;
}

void output_bytes(std::string_view bytes) {
  pending.append(bytes);
}

int output_character(int byte) {
  pending += static_cast<char>(byte);
  return byte;
}

void output_capability(const char* capability) {
  if (capability != nullptr && capability != reinterpret_cast<const char*>(-1)) {
    tputs(capability, 1, output_character);
  }
}

std::string captured_capability(const char* capability) {
  std::string kept;
  kept.swap(pending);
  output_capability(capability);
  kept.swap(pending);
  return kept;
}

void flush_output() {
  if (pending.empty()) return;
  write_all(output_fd, pending.data(), pending.size());
  pending.clear();
}
