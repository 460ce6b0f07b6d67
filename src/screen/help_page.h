// Help pages: a title box, one key label and its description a row, and the line
// that says where a key returns to. Each screen keeps its own page as data.
#pragma once

#include <span>

#include "screen/display.h"

struct HelpLine {
  const char* label;
  const char* description;
};

struct HelpPage {
  const char* title;
  int label_column;
  int description_column;
  std::span<const HelpLine> lines;  // from row 7
  const char* bottom_line;
  int bottom_row;
};

// Shows the page until a key is typed; it cannot be dismissed in its first second,
// and a key typed then ends it as soon as the pause is over. Leaves the background
// blue.
void show_help(Display& display, const HelpPage& page);
