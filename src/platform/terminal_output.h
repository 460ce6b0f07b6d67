// The bytes of one screen update, gathered in the program and sent to the terminal
// in one write, so that an update reaches the terminal (or an SSH link) in one piece.
#pragma once

#include <string>
#include <string_view>

// The terminal's file descriptor; standard output unless set.
void send_output_to(int fd);
void output_bytes(std::string_view bytes);
// A terminfo string, with its padding dealt with as the terminal needs.
void output_capability(const char* capability);
// The bytes output_capability would add, without adding them.
std::string captured_capability(const char* capability);
// Adds one byte; for the curses routines that emit through a callback.
int output_character(int byte);
// Sends everything gathered since the last flush.
void flush_output();
