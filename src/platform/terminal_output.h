// The bytes of one screen update, gathered in the program and sent to the terminal
// in one write, so that an update reaches the terminal (or an SSH link) in one piece.
#pragma once

#include <unistd.h>

#include <string>
#include <string_view>

// The terminal's file descriptor and the bytes gathered for it since the last flush.
struct TerminalOutput {
  int fd = STDOUT_FILENO;
  std::string pending;
};

void output_bytes(TerminalOutput& output, std::string_view bytes);
// The terminal's terminfo string of that name; nullptr where it has none.
const char* terminal_capability(const char* name);
// A terminfo string, with its padding dealt with as the terminal needs.
void output_capability(TerminalOutput& output, const char* capability);
// The bytes output_capability would add, without adding them.
std::string captured_capability(const char* capability);
// Sends everything gathered since the last flush.
void flush_output(TerminalOutput& output);
