// The printer device the printer output writes to; the platform layer implements it.
// KORDAX_PRINTER names a file or device to append to, or "|command" to hand each
// report to; unset, kordax.prn in the current directory.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The destination as the user set it ("kordax.prn" when unset).
std::string printer_destination();
// The PC status byte of the destination: 0x90 ready, 0x09 not ready.
uint8_t printer_status();
// Asked again and again while a print waits for its destination, with the milliseconds
// since it last made progress: true gives the print up (a command is then ended).
using PrintWatcher = std::function<bool(int stalled_milliseconds)>;
// Appends (or pipes) one report. False when it could not be written in full, the
// command ended in failure or the watcher gave up, with the reason in error. A pipe
// or device is never waited for without the watcher being asked.
bool send_to_printer(const std::string& report, std::string& error, PrintWatcher give_up = nullptr);
