// The two ways the program reads a number from a text: as a double, and as a
// leading 16-bit whole number. Text that does not begin with a number reads as 0.
#pragma once

#include <cstdint>

double decimal_reading(const char* text);
int16_t whole_reading(const char* text);
