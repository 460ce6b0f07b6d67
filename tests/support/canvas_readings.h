// Readings of a graph canvas for tests: its pixels, the picture beside it, its text and
// the characters the screen shows for it.
#pragma once

#include <string>

#include "screen/graph_canvas.h"

int picture_pixel_at(const GraphCanvas& canvas, int x, int y);  // 0 outside the picture
int canvas_pixel_at(const GraphCanvas& canvas, int x, int y);   // 0 outside the canvas
// The text of one row from a column, count cells, with blanks where no text is.
std::string canvas_text_string(const GraphCanvas& canvas, int row, int column, int count);
// The character the screen shows at a cell when the canvas is presented: its text, or
// its pixels as a Braille pattern (a blank where none is lit).
char32_t shown_character(const GraphCanvas& canvas, int row, int column);
