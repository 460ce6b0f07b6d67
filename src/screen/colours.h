// The sixteen PC text colours by name (backgrounds take the first eight); a text
// colour plus 16 blinks.
#pragma once

inline constexpr int black = 0, blue = 1, green = 2, cyan = 3, red = 4, magenta = 5, brown = 6,
                     grey = 7, dark_grey = 8, light_blue = 9, light_green = 10, light_cyan = 11,
                     light_red = 12, light_magenta = 13, yellow = 14, white = 15;
inline constexpr int blinking_yellow = yellow + 16;
