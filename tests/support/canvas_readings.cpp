// Readings of a graph canvas for tests.
#include "support/canvas_readings.h"

#include <cstddef>

#include "screen/display.h"
#include "support/scripted_console.h"
#include "text/utf8.h"

int picture_pixel_at(const GraphCanvas& canvas, int x, int y) {
  const GraphPicture& picture = canvas.picture;
  if (x < 0 || x >= picture.width || y < 0 || y >= picture.height) return 0;
  // Pixels lie row after row: in a picture 100 wide, x 3 and y 2 is element 203.
  return picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
}

int canvas_pixel_at(const GraphCanvas& canvas, int x, int y) {
  if (x < 0 || x >= canvas_width || y < 0 || y >= canvas_height) return 0;
  return canvas.pixels[y][x];
}

std::string canvas_text_string(const GraphCanvas& canvas, int row, int column, int count) {
  std::string text;
  for (int c = column; c < column + count; ++c) {
    char32_t character = canvas_text_at(canvas, row, c).character;
    // A cell without text holds 0; writing a blank for it keeps the result at count characters, so
    // columns line up.
    append_utf8(text, character == 0 ? U' ' : character);
  }
  return text;
}

// Presents the canvas on a display of its own. Row and column are 1-based and not checked, so they
// must lie on the screen.
char32_t shown_character(const GraphCanvas& canvas, int row, int column) {
  ScriptedConsole console;
  Display display{console};
  present_canvas(display, canvas);
  return display.screen.cells[row - 1][column - 1].character;
}
