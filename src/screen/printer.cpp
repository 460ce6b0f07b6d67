// The printing dialogues (confirmation, not-ready loop) and the printer stream.
#include "screen/printer.h"

#include "screen/colours.h"
#include "screen/keys.h"
#include "screen/problem_message.h"
#include "screen/screen_kit.h"
#include "system/printer_device.h"

namespace {
constexpr int stall_before_esc_milliseconds = 1000;

// A print waiting for its destination is given up at once when the program is told to
// end, and with Esc once it has made no progress for a second.
bool print_given_up(Display& display, int stalled_milliseconds) {
  if (told_to_end(display)) return true;
  if (stalled_milliseconds < stall_before_esc_milliseconds) return false;
  while (key_waiting(display)) {
    if (read_key(display) == keys::esc) return true;
  }
  return false;
}
}  // namespace

bool printer_status_ready(uint8_t status) {
  return (status & 0x29) == 0 && (status & 0x80) != 0 && (status & 0x10) != 0;
}

bool printer_ready() {
  return printer_status_ready(printer_status());
}

bool ask_to_print(Display& display) {
  set_colours(display, colour_roles::body);
  clear_screen(display);
  draw_framed_lines(display, 12,
                    {"Make sure your printer has paper, and is turned on.",
                     "Hit ESC to quit, or any other key to start printing."});
  set_colours(display, colour_roles::body);
  flush_keyboard(display);
  if (read_key(display) == keys::esc) {
    set_colours(display, colour_roles::body);
    return false;
  }
  return true;
}

bool confirm_print(Display& display) {
  if (!ask_to_print(display)) return false;
  show_printing_box(display, 12);
  return true;
}

void show_printing_box(Display& display, int top) {
  clear_screen(display);
  draw_framed_lines(display, top, {"STAND BY....  PRINTING!"});
  set_colours(display, colour_roles::body);
}

int check_printer(Display& display, int command_key, int row, LineAlignment alignment) {
  if (command_key != 'P' && command_key != 'p' && command_key != 0) return 0;
  for (;;) {
    if (printer_ready()) return 0;
    write_line(display, "PRINTER NOT READY - SET UP PRINTER AND HIT ANY KEY", row, alignment,
               colour_roles::field_mark);
    flush_keyboard(display);
    if (read_key(display) == keys::esc) return 1;
  }
}

// The screen drawn before printing (a "STAND BY" box, say) is presented first: a
// slow printer or spooler holds the program until the report is taken.
void print_report(Display& display, const std::string& report) {
  present_now(display);
  Result<> printed = send_to_printer(report, [&display](int stalled_milliseconds) {
    return print_given_up(display, stalled_milliseconds);
  });
  if (!printed) {
    show_file_problem(display, "UNABLE TO PRINT TO " + printer_destination(), printed.error());
  }
}
