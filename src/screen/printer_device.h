// The printer device the printer output writes to; the platform layer implements it.
// KORDAX_PRINTER names a file or device to append to, or "|command" to hand each
// report to; unset, kordax.prn in the current directory.
#pragma once

#include <cstdint>
#include <string>

// The PC status byte of the destination: 0x90 ready, 0x09 not ready.
uint8_t printer_status();
// Appends (or pipes) one report; false when the destination refused it.
bool send_to_printer(const std::string& report);
