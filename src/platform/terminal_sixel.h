// The graph's pixels as a sixel image: the picture of the terminal's 80 x 25 text
// area, encoded with the 16 PC colours as its palette, the screen's characters written
// over it; and the image the terminal console shows while the graph screen is up.
#pragma once

#include <cstdint>
#include <string>

#include "platform/terminal_display.h"
#include "platform/terminal_query.h"
#include "screen/console.h"

struct TextScreen;

// The sixel image (DCS to ST) of the first height rows of the image.
std::string sixel_image(const PixelImage& image, int height);
// All that is written to show the image of the 80 x 25 cells on the top-left cells of a
// terminal of terminal_rows rows, with the screen's characters over it in the looks of
// the terminal described; the cursor and its colours are left as they were.
std::string sixel_presentation(const PixelImage& image, int terminal_rows, const TextScreen& screen,
                               const TerminalDescription& terminal);
// The same as an image of the kitty graphics protocol, which replaces the one shown before.
std::string kitty_presentation(const PixelImage& image, const TextScreen& screen,
                               const TerminalDescription& terminal);

// The terminal console's side. The pixels of the terminal's 80 x 25 cells, from the
// choice its answers so far (or KORDAX_GRAPHICS) make about images, 0 x 0 when none;
// the image of that size is then shown (false when none and nothing is shown).
PixelArea graphics_pixel_area(ShownImage& shown, const GraphicsChoice& choice);
bool start_showing_pixels(ShownImage& shown, const PixelImage& image);
// Draws the image under the text screen just presented, once for each terminal size;
// the cursor's visibility is then sent again, as some terminals show it after an image.
void present_pixels(TerminalDisplay& display);
// Stops drawing the image; true when one was shown, and the terminal must then be
// repainted to erase it.
bool stop_showing_pixels(TerminalDisplay& display);
