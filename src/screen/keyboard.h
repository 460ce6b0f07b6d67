// The keyboard services the screens share: characters and key codes, the keys typed
// ahead, the field editor's pastes and the bell.
#pragma once

#include <cstdint>

#include "screen/display.h"

// Keyboard. read_char gives one character at a time (an extended key as 0, then its
// scan code); read_key gives the whole 16-bit code.
bool key_waiting(Display& display);
int read_char(Display& display);
uint16_t read_key(Display& display);
void flush_keyboard(Display& display);
// Drops the keys typed before a form was shown but keeps the rest of a paste. A form
// calls it once, before its first field: from then on every key typed is taken, the
// Enter that ends a field and the keys typed ahead for the next field included.
void flush_keyboard_but_paste(Display& display);
// The field editor's keys: pasted text comes only while a field takes it, and pasted
// tells whether the key read is part of it.
void take_pastes(Display& display, bool taking);
uint16_t read_field_key(Display& display, bool& pasted);
void drop_rest_of_paste(Display& display);
// True once a hang-up or termination signal has come: the next wait for a key ends the
// program, so whatever waits on something else should stop.
bool told_to_end(Display& display);
void ring_bell(Display& display);
