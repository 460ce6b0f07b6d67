// The printer device the printer output writes to; the platform layer implements it.
// KORDAX_PRINTER names a file or device to append to, or "|command" to hand each
// report to; unset, kordax.prn in the current directory.
#pragma once

#include <cstdint>
#include <string>

// The destination as the user set it ("kordax.prn" when unset).
std::string printer_destination();
// The PC status byte of the destination: 0x90 ready, 0x09 not ready.
uint8_t printer_status();
// Appends (or pipes) one report. False when it could not be written in full or the
// command ended in failure, with the system's reason in error.
bool send_to_printer(const std::string& report, std::string& error);
