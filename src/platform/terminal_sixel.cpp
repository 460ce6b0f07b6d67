// Sixel images of the graph with libsixel, and the terminal console's handling of
// them: drawing the image under the text screen, in the way the terminal's answers
// choose each time the graph is shown, and erasing it when the graph is left.
#include "platform/terminal_sixel.h"

#include <curses.h>
#include <sixel.h>
#include <unistd.h>

#include <optional>

#include "platform/terminal_cells.h"
#include "platform/terminal_output.h"
#include "screen/text_screen.h"
#include "text/number_format.h"
#include "text/utf8.h"

namespace {
constexpr int pc_colour_count = 16;

// The PC's sixteen colours as red, green, blue.
unsigned char pc_palette[pc_colour_count * 3] = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0xAA, 0x00, 0xAA, 0x00, 0x00, 0xAA, 0xAA, 0xAA, 0x00, 0x00, 0xAA,
    0x00, 0xAA, 0xAA, 0x55, 0x00, 0xAA, 0xAA, 0xAA, 0x55, 0x55, 0x55, 0x55, 0x55, 0xFF, 0x55, 0xFF,
    0x55, 0x55, 0xFF, 0xFF, 0xFF, 0x55, 0x55, 0xFF, 0x55, 0xFF, 0xFF, 0xFF, 0x55, 0xFF, 0xFF, 0xFF,
};

std::optional<GraphicsChoice> graphics_choice;
PixelImage shown_image;
int drawn_at_rows = 0, drawn_at_columns = 0;  // the terminal size the image was drawn at

int append_sixel_bytes(char* data, int size, void* text) {
  static_cast<std::string*>(text)->append(data, static_cast<std::size_t>(size));
  return 0;
}

// The PC numbers its colours blue-green-red, the terminal red-green-blue.
int ansi_colour(int pc_colour) {
  return (pc_colour & 2) | (pc_colour & 1) << 2 | (pc_colour & 4) >> 2;
}

std::string colour_sequence(const Cell& cell) {
  int text = cell.colour & 15;
  return format_text("\033[0;%d;%d%sm", (text & 8 ? 90 : 30) + ansi_colour(text),
                     40 + ansi_colour(cell.background & 7), cell.colour & 16 ? ";5" : "");
}

// The screen's characters, blanks left out so that the image shows between them.
std::string characters_over_image(const TextScreen& screen) {
  std::string text;
  for (int row = 0; row < screen_rows; ++row) {
    const Cell* previous = nullptr;
    for (int column = 0; column < screen_columns; ++column) {
      const Cell& cell = screen.cells[row][column];
      if (cell.character == U' ') {
        previous = nullptr;
        continue;
      }
      if (previous == nullptr) text += format_text("\033[%d;%dH", row + 1, column + 1);
      if (previous == nullptr || previous->colour != cell.colour ||
          previous->background != cell.background) {
        text += colour_sequence(cell);
      }
      append_utf8(text, cell.character);
      previous = &cell;
    }
  }
  return text;
}

// Terminals scroll the whole screen up when an image reaches the last line, so an
// image on a terminal of exactly 25 lines stops above the last one, whose cells
// then show as text.
int image_rows_for(int terminal_rows) {
  return terminal_rows > screen_rows ? screen_rows : screen_rows - 1;
}

}  // namespace

std::vector<uint8_t> scaled_pixels(const PixelImage& image, int width, int height) {
  std::vector<uint8_t> scaled(static_cast<std::size_t>(width) * height);
  std::vector<int> source_x(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) source_x[x] = (2 * x + 1) * image.width / (2 * width);
  uint8_t* out = scaled.data();
  for (int y = 0; y < height; ++y) {
    const uint8_t* source_row = image.pixels + ((2 * y + 1) * image.height / (2 * height)) *
                                                   static_cast<std::ptrdiff_t>(image.width);
    for (int x = 0; x < width; ++x) *out++ = source_row[source_x[x]];
  }
  return scaled;
}

std::string sixel_image(std::vector<uint8_t>& pixels, int width, int height) {
  std::string sixel;
  sixel_dither_t* dither = nullptr;
  sixel_output_t* output = nullptr;
  if (SIXEL_SUCCEEDED(sixel_dither_new(&dither, pc_colour_count, nullptr)) &&
      SIXEL_SUCCEEDED(sixel_output_new(&output, append_sixel_bytes, &sixel, nullptr))) {
    sixel_dither_set_palette(dither, pc_palette);
    sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
    sixel_output_set_8bit_availability(output, 0);
    if (SIXEL_FAILED(sixel_encode(pixels.data(), width, height, 0, dither, output))) sixel.clear();
  }
  if (output != nullptr) sixel_output_unref(output);
  if (dither != nullptr) sixel_dither_unref(dither);
  return sixel;
}

std::string sixel_presentation(const PixelImage& image, int cell_width, int cell_height,
                               int terminal_rows, const TextScreen& screen) {
  int width = screen_columns * cell_width;
  std::vector<uint8_t> pixels = scaled_pixels(image, width, screen_rows * cell_height);
  std::string bytes = "\0337\033[1;1H";
  bytes += sixel_image(pixels, width, image_rows_for(terminal_rows) * cell_height);
  bytes += characters_over_image(screen);
  bytes += "\033[0m\0338";
  return bytes;
}

bool start_showing_pixels(const PixelImage& image, const GraphicsChoice& choice) {
  graphics_choice = choice;
  if (!graphics_choice->sixel) return false;
  shown_image = image;
  drawn_at_rows = drawn_at_columns = 0;
  return true;
}

void present_pixels() {
  if (shown_image.pixels == nullptr || (drawn_at_rows == LINES && drawn_at_columns == COLS)) {
    return;
  }
  std::string bytes = sixel_presentation(shown_image, graphics_choice->cell_width,
                                         graphics_choice->cell_height, LINES, the_screen);
  output_bytes(bytes);
  // The image and the characters over it have their own colours.
  forget_terminal_look();
  drawn_at_rows = LINES;
  drawn_at_columns = COLS;
}

bool stop_showing_pixels() {
  if (shown_image.pixels == nullptr) return false;
  shown_image = PixelImage{};
  return true;
}
