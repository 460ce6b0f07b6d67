// The printing dialogues (confirmation, not-ready loop) and the printer stream.
#include "screen/printer.h"

#include "platform/printer_device.h"
#include "screen/keys.h"
#include "screen/screen_kit.h"

namespace {
constexpr int yellow = 14, grey = 7, red = 4, blue = 1, blinking_yellow = 30;
}

bool printer_status_ready(uint8_t status) {
  return (status & 0x29) == 0 && (status & 0x80) != 0 && (status & 0x10) != 0;
}

bool printer_ready() {
  return printer_status_ready(printer_status());
}

bool confirm_print() {
  set_background(blue);
  clear_screen();
  draw_box(12, 15, 11, 68, yellow, grey);
  write_line("Make sure your printer has paper, and is turned on.", 13, 1, red, grey);
  write_line("Hit ESC to quit, or any other key to start printing.", 14, 1, red, grey);
  set_background(blue);
  flush_keyboard();
  if (read_key() == keys::esc) {
    set_background(blue);
    return false;
  }
  show_printing_box(12);
  return true;
}

void show_printing_box(int top) {
  clear_screen();
  draw_box(top, top + 2, 11, 68, yellow, grey);
  write_line("STAND BY....  PRINTING!", top + 1, 1, red, grey);
  set_background(blue);
}

int check_printer(int command_key, int row, int alignment) {
  if (command_key != 'P' && command_key != 'p' && command_key != 0) return 0;
  for (;;) {
    if (printer_ready()) return 0;
    write_line("PRINTER NOT READY - SET UP PRINTER AND HIT ANY KEY", row, alignment,
               blinking_yellow, blue);
    flush_keyboard();
    if (read_key() == keys::esc) return 1;
  }
}

void print_report(const std::string& report) {
  send_to_printer(report);
}
