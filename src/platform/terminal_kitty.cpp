// Images of the kitty graphics protocol: one image of the program's own number,
// transmitted and placed at once, quietly (the terminal answers nothing), under the
// text written over it, and deleted with its data when the graph is left.
#include "platform/terminal_kitty.h"

#include <cstdio>

namespace {
constexpr int image_number = 7157;
// The protocol takes the data in pieces of at most 4096 base64 characters.
constexpr std::size_t piece_length = 4096;

constexpr char base64_digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Every three bytes become four characters; the last group is padded with '='.
std::string base64(const std::string& bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::size_t left = bytes.size() - i;
    uint32_t group = static_cast<uint8_t>(bytes[i]) << 16;
    if (left > 1) group |= static_cast<uint8_t>(bytes[i + 1]) << 8;
    if (left > 2) group |= static_cast<uint8_t>(bytes[i + 2]);
    text += base64_digits[group >> 18 & 63];
    text += base64_digits[group >> 12 & 63];
    text += left > 1 ? base64_digits[group >> 6 & 63] : '=';
    text += left > 2 ? base64_digits[group & 63] : '=';
  }
  return text;
}

std::string rgb_bytes(const uint8_t* pixels, std::size_t count, const unsigned char* palette) {
  std::string bytes;
  bytes.reserve(3 * count);
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char* rgb = palette + 3 * (pixels[i] & 15);
    bytes.append(reinterpret_cast<const char*>(rgb), 3);
  }
  return bytes;
}
}  // namespace

std::string kitty_image(const uint8_t* pixels, int width, int height,
                        const unsigned char* palette) {
  std::string data = base64(rgb_bytes(pixels, static_cast<std::size_t>(width) * height, palette));
  char keys[96];
  // f=24: red, green, blue; C=1: the cursor stays; z=-1: under the text.
  std::snprintf(keys, sizeof keys, "a=T,f=24,s=%d,v=%d,i=%d,q=2,C=1,z=-1", width, height,
                image_number);
  std::string written;
  for (std::size_t start = 0; start < data.size(); start += piece_length) {
    bool last = start + piece_length >= data.size();
    written += "\033_G";
    if (start == 0) written += std::string(keys) + ",";
    written += last ? "m=0;" : "m=1;";
    written.append(data, start, piece_length);
    written += "\033\\";
  }
  return written;
}

std::string kitty_image_removal() {
  char removal[48];
  std::snprintf(removal, sizeof removal, "\033_Ga=d,d=I,i=%d,q=2\033\\", image_number);
  return removal;
}
