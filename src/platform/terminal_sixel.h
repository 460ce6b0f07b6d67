// The graph's pixels as a sixel image: scaled to the terminal's 80 x 25 text area,
// encoded with the 16 PC colours as its palette, the screen's characters written
// over it; and the image the terminal console shows while the graph screen is up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/terminal_query.h"

struct TextScreen;

struct PixelImage {
  const uint8_t* pixels = nullptr;  // PC colour numbers, row after row
  int width = 0, height = 0;
};

// Nearest-neighbour scaling: each pixel takes the source pixel under its centre.
std::vector<uint8_t> scaled_pixels(const PixelImage& image, int width, int height);
// The sixel image (DCS to ST) of the first height rows of pixels width wide.
std::string sixel_image(std::vector<uint8_t>& pixels, int width, int height);
// All that is written to show the image on the top-left 80 x 25 cells of a terminal
// of terminal_rows rows whose cells are cell_width x cell_height pixels, with the
// screen's characters over it; the cursor and its colours are left as they were.
std::string sixel_presentation(const PixelImage& image, int cell_width, int cell_height,
                               int terminal_rows, const TextScreen& screen);

// The terminal console's side. The choice is what the terminal has answered so far
// (or KORDAX_GRAPHICS) about sixel images; false means none and nothing is shown.
bool start_showing_pixels(const PixelImage& image, const GraphicsChoice& choice);
// Draws the image under the text screen just presented, once for each terminal size.
void present_pixels();
// Stops drawing the image; true when one was shown, and the terminal must then be
// repainted to erase it.
bool stop_showing_pixels();
