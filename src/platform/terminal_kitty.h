// The graph's pixels as an image of the kitty graphics protocol (kitty, Ghostty,
// WezTerm, Konsole): a PNG of the PC colours, sent in base64 pieces.
#pragma once

#include <cstdint>
#include <string>

// All that is written to put width x height pixels of the PC colours (row after row) at
// the cursor, under the text and without moving the cursor.
std::string kitty_image(const uint8_t* pixels, int width, int height);
// Takes the image away again, its data too.
std::string kitty_image_removal();
