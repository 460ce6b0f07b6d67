// The printer device the printer output writes to; the platform layer implements it.
// KORDAX_PRINTER names a file or device to append to, or "|command" to hand each
// report to; unset, kordax.prn in the current directory.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "system/result.h"

// The destination as the user set it ("kordax.prn" when unset).
std::string printer_destination();
// The PC status byte of the destination: 0x90 ready, 0x09 not ready.
uint8_t printer_status();
// Asked again and again while a print waits for its destination, with the milliseconds
// since it last made progress: true gives the print up (a command is then ended).
using PrintWatcher = std::function<bool(int stalled_milliseconds)>;
// Appends (or pipes) one report. Fails when it could not be written in full, the
// command ended in failure or the watcher gave up. A pipe or device is never waited
// for without the watcher being asked.
Result<> send_to_printer(const std::string& report, PrintWatcher give_up = nullptr);
