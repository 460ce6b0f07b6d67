// Images of the kitty graphics protocol: one image of the program's own number,
// transmitted and placed at once, quietly (the terminal answers nothing), under the
// text written over it, and deleted with its data when the graph is left. The pixels
// go compressed (zlib): the repeats of the pixel before and of the row above, which
// make up nearly all of the graph, as deflate matches with the fixed codes.
#include "platform/terminal_kitty.h"

#include <algorithm>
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

// Bits go into the deflate stream from the lowest bit of each byte up; Huffman codes
// go in from their first (highest) bit.
struct BitWriter {
  std::string bytes;
  uint32_t pending = 0;
  int pending_bits = 0;
  void put(uint32_t value, int bits) {
    pending |= value << pending_bits;
    pending_bits += bits;
    while (pending_bits >= 8) {
      bytes += static_cast<char>(pending & 0xFF);
      pending >>= 8;
      pending_bits -= 8;
    }
  }
  void put_code(uint32_t code, int bits) {
    uint32_t reversed = 0;
    for (int bit = 0; bit < bits; ++bit) reversed |= (code >> bit & 1) << (bits - 1 - bit);
    put(reversed, bits);
  }
  void flush() {
    if (pending_bits > 0) put(0, 8 - pending_bits);
  }
};

// The fixed literal and length codes.
void put_symbol(BitWriter& out, int symbol) {
  if (symbol < 144) {
    out.put_code(0x30 + symbol, 8);
  } else if (symbol < 256) {
    out.put_code(0x190 + symbol - 144, 9);
  } else if (symbol < 280) {
    out.put_code(symbol - 256, 7);
  } else {
    out.put_code(0xC0 + symbol - 280, 8);
  }
}

constexpr int length_bases[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int length_extra_bits[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int distance_bases[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                    33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                    1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int distance_extra_bits[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr int longest_match = 258, longest_distance = 32768, shortest_match = 3;

void put_match(BitWriter& out, int length, int distance) {
  int code = 28;
  while (length_bases[code] > length) --code;
  put_symbol(out, 257 + code);
  out.put(static_cast<uint32_t>(length - length_bases[code]), length_extra_bits[code]);
  code = 29;
  while (distance_bases[code] > distance) --code;
  out.put_code(static_cast<uint32_t>(code), 5);
  out.put(static_cast<uint32_t>(distance - distance_bases[code]), distance_extra_bits[code]);
}

// How many bytes from at repeat those distance before them.
int match_length(const std::string& data, std::size_t at, std::size_t distance) {
  if (distance == 0 || distance > at || distance > longest_distance) return 0;
  std::size_t limit = std::min<std::size_t>(longest_match, data.size() - at);
  std::size_t length = 0;
  while (length < limit && data[at + length] == data[at + length - distance]) ++length;
  return static_cast<int>(length);
}

// The sums are taken modulo 65521 once every 5552 bytes, the most that cannot overflow.
uint32_t adler32(const std::string& data) {
  uint32_t a = 1, b = 0;
  for (std::size_t start = 0; start < data.size(); start += 5552) {
    std::size_t end = std::min(data.size(), start + 5552);
    for (std::size_t i = start; i < end; ++i) {
      a += static_cast<uint8_t>(data[i]);
      b += a;
    }
    a %= 65521;
    b %= 65521;
  }
  return b << 16 | a;
}

// A zlib stream of one deflate block with the fixed codes.
std::string zlib_compressed(const std::string& data, std::size_t row_length) {
  BitWriter out;
  out.bytes = "\x78\x01";
  out.put(1, 1);  // the last block
  out.put(1, 2);  // fixed codes
  for (std::size_t at = 0; at < data.size();) {
    int from_pixel = match_length(data, at, 3);
    int from_row = match_length(data, at, row_length);
    int length = std::max(from_pixel, from_row);
    if (length >= shortest_match) {
      put_match(out, length, from_row >= from_pixel ? static_cast<int>(row_length) : 3);
      at += static_cast<std::size_t>(length);
    } else {
      put_symbol(out, static_cast<uint8_t>(data[at++]));
    }
  }
  put_symbol(out, 256);
  out.flush();
  uint32_t check = adler32(data);
  for (int shift = 24; shift >= 0; shift -= 8)
    out.bytes += static_cast<char>(check >> shift & 0xFF);
  return out.bytes;
}

std::string rgb_bytes(const uint8_t* pixels, std::size_t count) {
  std::string bytes(3 * count, '\0');
  for (std::size_t i = 0; i < count; ++i) {
    unsigned rgb = pc_rgb_values[pixels[i] & 15];
    bytes[3 * i] = static_cast<char>(rgb >> 16 & 0xFF);
    bytes[3 * i + 1] = static_cast<char>(rgb >> 8 & 0xFF);
    bytes[3 * i + 2] = static_cast<char>(rgb & 0xFF);
  }
  return bytes;
}
}  // namespace

std::string kitty_image(const uint8_t* pixels, int width, int height) {
  std::string rgb = rgb_bytes(pixels, static_cast<std::size_t>(width) * height);
  std::string data = base64(zlib_compressed(rgb, 3 * static_cast<std::size_t>(width)));
  char keys[96];
  // f=24: red, green, blue; o=z: compressed; C=1: the cursor stays; z=-1: under the text.
  std::snprintf(keys, sizeof keys, "a=T,f=24,o=z,s=%d,v=%d,i=%d,q=2,C=1,z=-1", width, height,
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
