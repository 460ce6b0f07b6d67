// The keyboard as the screens read it: characters and whole key codes, the keys typed
// ahead, pastes for the field editor and the bell.
#include "screen/keyboard.h"

#include "screen/console.h"
#include "screen/keys.h"

namespace {
int pending_scan_code = -1;
}  // namespace

bool key_waiting() {
  return pending_scan_code >= 0 || console().key_waiting();
}

int read_char() {
  if (pending_scan_code >= 0) {
    int scan_code = pending_scan_code;
    pending_scan_code = -1;
    return scan_code;
  }
  uint16_t key = console().read_key();
  if ((key & 0xFF) == 0) {
    pending_scan_code = key >> 8;
    return 0;
  }
  return key & 0xFF;
}

uint16_t read_key() {
  if (pending_scan_code >= 0) {
    auto key = static_cast<uint16_t>(pending_scan_code << 8);
    pending_scan_code = -1;
    return key;
  }
  return console().read_key();
}

void flush_keyboard() {
  while (key_waiting()) read_key();
}

void flush_keyboard_but_paste() {
  while (key_waiting()) {
    if (pending_scan_code < 0 && console().pasted_key_waiting()) return;
    read_key();
  }
}

void take_pastes(bool taking) {
  console().take_pastes(taking);
}

uint16_t read_field_key(bool& pasted) {
  pasted = false;
  if (pending_scan_code >= 0) return read_key();
  uint16_t key = console().read_key();
  pasted = console().last_key_pasted();
  return key;
}

void drop_rest_of_paste() {
  console().drop_rest_of_paste();
}

bool told_to_end() {
  return console().ending_requested();
}

void ring_bell() {
  console().bell();
}
