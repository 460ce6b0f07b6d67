// Images of the kitty graphics protocol: one image of the program's own number,
// transmitted and placed at once, quietly (the terminal answers nothing), under the
// text written over it, and deleted with its data when the graph is left. The pixels
// go as a PNG of the sixteen PC colours, four bits a pixel, compressed by zlib.
#include "platform/terminal_kitty.h"

#include <zlib.h>

#include <cstdio>

#include "platform/terminal_colours.h"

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

void append_big_endian(std::string& bytes, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(value >> shift & 0xFF);
}

// A PNG chunk: its length, type and data, and the CRC of type and data.
void append_chunk(std::string& png, const char (&type)[5], const std::string& data) {
  append_big_endian(png, static_cast<uint32_t>(data.size()));
  std::string typed = std::string(type, 4) + data;
  png += typed;
  append_big_endian(png,
                    static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                                static_cast<uInt>(typed.size()))));
}

// Two pixels a byte, the left one in the high half; each row after its filter byte 0
// (none): a picture of long runs compresses best as it is.
std::string packed_rows(const uint8_t* pixels, int width, int height) {
  std::size_t row_bytes = (static_cast<std::size_t>(width) + 1) / 2;
  std::string rows((1 + row_bytes) * static_cast<std::size_t>(height), '\0');
  for (int y = 0; y < height; ++y) {
    char* row = rows.data() + (1 + row_bytes) * static_cast<std::size_t>(y) + 1;
    const uint8_t* line = pixels + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      auto half = static_cast<uint8_t>((line[x] & 15) << (x % 2 == 0 ? 4 : 0));
      row[x / 2] = static_cast<char>(static_cast<uint8_t>(row[x / 2]) | half);
    }
  }
  return rows;
}

std::string zlib_compressed(const std::string& data) {
  uLongf length = compressBound(static_cast<uLong>(data.size()));
  std::string compressed(length, '\0');
  compress2(reinterpret_cast<Bytef*>(compressed.data()), &length,
            reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()),
            Z_BEST_COMPRESSION);
  compressed.resize(length);
  return compressed;
}

// A PNG of four-bit pixels indexing the PC's sixteen colours.
std::string palette_png(const uint8_t* pixels, int width, int height) {
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  append_big_endian(header, static_cast<uint32_t>(width));
  append_big_endian(header, static_cast<uint32_t>(height));
  header += std::string("\x04\x03\x00\x00\x00", 5);  // depth 4, palette, no interlace
  append_chunk(png, "IHDR", header);
  std::string palette;
  for (unsigned rgb : pc_rgb_values) {
    for (int shift = 16; shift >= 0; shift -= 8) palette += static_cast<char>(rgb >> shift & 0xFF);
  }
  append_chunk(png, "PLTE", palette);
  append_chunk(png, "IDAT", zlib_compressed(packed_rows(pixels, width, height)));
  append_chunk(png, "IEND", "");
  return png;
}
}  // namespace

std::string kitty_image(const uint8_t* pixels, int width, int height) {
  std::string data = base64(palette_png(pixels, width, height));
  char keys[64];
  // f=100: PNG; C=1: the cursor stays; z=-1: under the text.
  std::snprintf(keys, sizeof keys, "a=T,f=100,i=%d,q=2,C=1,z=-1", image_number);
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
