// The keyboard as the screens read it: characters and whole key codes, the keys typed
// ahead, pastes for the field editor and the bell.
#include "screen/keyboard.h"

#include "screen/console.h"
#include "screen/keys.h"

// A scan code left by read_char counts as a waiting key, even when the console has none.
bool key_waiting(Display& display) {
  return display.pending_scan_code >= 0 || display.console.key_waiting();
}

// Splits an extended key over two calls through pending_scan_code, where -1 means nothing is held:
// Up, 0x4800, gives 0 and then 0x48, while Enter, 0x1C0D, gives 13 at once.
int read_char(Display& display) {
  if (display.pending_scan_code >= 0) {
    int scan_code = display.pending_scan_code;
    display.pending_scan_code = -1;
    return scan_code;
  }
  uint16_t key = display.console.read_key();
  if ((key & 0xFF) == 0) {
    display.pending_scan_code = key >> 8;
    return 0;
  }
  return key & 0xFF;
}

// If read_char has already returned the 0 of an extended key, the held scan code is shifted back
// up, so 0x48 becomes 0x4800 again.
uint16_t read_key(Display& display) {
  if (display.pending_scan_code >= 0) {
    auto key = static_cast<uint16_t>(display.pending_scan_code << 8);
    display.pending_scan_code = -1;
    return key;
  }
  return display.console.read_key();
}

void flush_keyboard(Display& display) {
  while (key_waiting(display)) read_key(display);
}

void flush_keyboard_but_paste(Display& display) {
  while (key_waiting(display)) {
    // A held scan code belongs to a key already taken from the console, so it is dropped before
    // the paste test can stop the loop.
    if (display.pending_scan_code < 0 && display.console.pasted_key_waiting()) return;
    read_key(display);
  }
}

void take_pastes(Display& display, bool taking) {
  display.console.take_pastes(taking);
}

uint16_t read_field_key(Display& display, bool& pasted) {
  pasted = false;
  if (display.pending_scan_code >= 0) return read_key(display);
  uint16_t key = display.console.read_key();
  // Asked after the read, since the answer concerns the key just taken.
  pasted = display.console.last_key_pasted();
  return key;
}

void drop_rest_of_paste(Display& display) {
  display.console.drop_rest_of_paste();
}

bool told_to_end(Display& display) {
  return display.console.ending_requested();
}

void ring_bell(Display& display) {
  display.console.bell();
}
