// Printer output: the two dialogues before printing and the printer stream.
#pragma once

#include <cstdint>
#include <string>

#include "screen/display.h"
#include "screen/drawing.h"

// A PC printer status byte reads ready when time-out, error and out-of-paper are
// clear and the printer is selected and not busy.
bool printer_status_ready(uint8_t status);
bool printer_ready();
// true when the user chose to print; false when Esc gave up.
bool confirm_print(Display& display);
// The same question without the "STAND BY" box after it: the question stays on the
// screen while the caller prints.
bool ask_to_print(Display& display);
// 0 when the printer is ready (or command_key asks for no print), 1 when Esc gave up.
int check_printer(Display& display, int command_key, int row, LineAlignment alignment);
// Clears the screen and shows "STAND BY....  PRINTING!" in the framed box at rows
// top..top+2, as the printing screens do before they send a report.
void show_printing_box(Display& display, int top);
// Sends one finished report (its bytes exactly, "\n\r" line ends included), after
// presenting the screen drawn so far. A report the destination did not take in
// full, or a printer command that failed, is reported with the destination and
// the system's reason, and a key is waited for.
void print_report(Display& display, const std::string& report);
