// ASCII characters that stand in for characters a terminal's locale cannot show.
#pragma once

// A Braille pattern of the graph as one ASCII character by how many of its dots are
// lit and where ("." low, "'" high, ":" across, "+" and "#" denser), so that the
// curves still show; any other character as "?".
char ascii_stand_in(char32_t character);
