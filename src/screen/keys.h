// PC key codes: the scan code in the high byte, the character in the low byte.
#pragma once

#include <cstdint>

namespace keys {
constexpr uint16_t enter = 0x1C0D;
constexpr uint16_t esc = 0x011B;
constexpr uint16_t backspace = 0x0E08;
constexpr uint16_t tab = 0x0F09;
constexpr uint16_t shift_tab = 0x0F00;
constexpr uint16_t up = 0x4800;
constexpr uint16_t down = 0x5000;
constexpr uint16_t left = 0x4B00;
constexpr uint16_t right = 0x4D00;
constexpr uint16_t home = 0x4700;
constexpr uint16_t end = 0x4F00;
constexpr uint16_t page_up = 0x4900;
constexpr uint16_t page_down = 0x5100;
constexpr uint16_t insert = 0x5200;
constexpr uint16_t del = 0x5300;
constexpr uint16_t f1 = 0x3B00;
// Ctrl+K and Ctrl+U, which clear the rest of a field and the whole field.
constexpr uint16_t ctrl_k = 0x250B;
constexpr uint16_t ctrl_u = 0x1615;

// The code a printable character arrives with on a PC keyboard (its scan code high).
uint16_t of_char(char c);
// Function key n (1-10) as the PC sends it.
uint16_t function_key(int n);
}  // namespace keys
