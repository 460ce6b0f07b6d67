// Sixel images of the graph, and the terminal console's handling of
// them: drawing the image under the text screen, in the way the terminal's answers
// choose each time the graph is shown, and erasing it when the graph is left.
#include "platform/terminal_sixel.h"

#include <curses.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/terminal_cells.h"
#include "platform/terminal_colours.h"
#include "platform/terminal_kitty.h"
#include "platform/terminal_output.h"
#include "screen/text_screen.h"
#include "text/number_format.h"
#include "text/utf8.h"

namespace {
constexpr int pc_colour_count = 16;

// True when every pixel of the picture under the cell is black: a blank written there
// hides nothing. The cell's edges are taken outward, to the pixels it shares.
bool black_under_cell(const PixelImage& image, int row, int column) {
  int left = column * image.width / screen_columns;
  int right = ((column + 1) * image.width + screen_columns - 1) / screen_columns;
  int top = row * image.height / screen_rows;
  int bottom = ((row + 1) * image.height + screen_rows - 1) / screen_rows;
  for (int y = top; y < std::min(bottom, image.height); ++y) {
    const uint8_t* line = image.pixels + static_cast<std::size_t>(y) * image.width;
    for (int x = left; x < std::min(right, image.width); ++x) {
      if ((line[x] & 15) != 0) return false;
    }
  }
  return true;
}

// The columns of a row written over the image: its characters, and the blanks between
// two of them wherever the picture under those blanks is black. Written, such blanks take
// the terminal's background as the characters beside them do, where the picture's black
// and the terminal's may differ: a caption reads as one piece, not as words in boxes.
std::array<bool, screen_columns> written_columns(const TextScreen& screen, const PixelImage& image,
                                                 int row) {
  std::array<bool, screen_columns> written{};
  int last_character = -1;
  for (int column = 0; column < screen_columns; ++column) {
    if (screen.cells[row][column].character == U' ') continue;
    written[column] = true;
    bool gap_black = last_character >= 0;
    for (int blank = last_character + 1; gap_black && blank < column; ++blank) {
      gap_black = black_under_cell(image, row, blank);
    }
    for (int blank = last_character + 1; gap_black && blank < column; ++blank) {
      written[blank] = true;
    }
    last_character = column;
  }
  return written;
}

// The screen's characters over the image; the other blanks are left out so that the
// image shows there.
std::string characters_over_image(const TextScreen& screen, const PixelImage& image,
                                  const TerminalDescription& terminal) {
  std::string text;
  for (int row = 0; row < screen_rows; ++row) {
    std::array<bool, screen_columns> written = written_columns(screen, image, row);
    const Cell* previous = nullptr;
    for (int column = 0; column < screen_columns; ++column) {
      const Cell& cell = screen.cells[row][column];
      if (!written[column]) {
        previous = nullptr;
        continue;
      }
      if (previous == nullptr) text += format_text("\033[%d;%dH", row + 1, column + 1);
      if (previous == nullptr || previous->colour != cell.colour ||
          previous->background != cell.background) {
        text += look_sequence(terminal, cell);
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

// The image's bytes sent from the screen's top left, the screen's characters written
// over it, the cursor and its colours left as they were.
std::string under_the_text(const std::string& image_bytes, const PixelImage& image,
                           const TextScreen& screen, const TerminalDescription& terminal) {
  std::string bytes = "\0337\033[1;1H";
  bytes += image_bytes;
  bytes += characters_over_image(screen, image, terminal);
  bytes += "\033[0m\0338";
  return bytes;
}

// Sixel bytes: six pixel rows a band, one bit a row, the character 63 + bits.
constexpr int band_height = 6;

void append_number(std::string& text, int value) {
  char digits[12];
  int length = std::snprintf(digits, sizeof digits, "%d", value);
  text.append(digits, static_cast<std::size_t>(length));
}

// The palette in percent of full intensity, as sixel images name colours.
void append_palette(std::string& sixel) {
  for (int colour = 0; colour < pc_colour_count; ++colour) {
    sixel += '#';
    append_number(sixel, colour);
    sixel += ";2";
    for (int shift = 16; shift >= 0; shift -= 8) {
      sixel += ';';
      auto intensity = static_cast<int>(pc_rgb_values[colour] >> shift & 0xFF);
      append_number(sixel, (intensity * 100 + 127) / 255);
    }
  }
}

// One colour's sixels across a band, runs of four or more repeated with '!', the
// empty sixels at the end left out.
void append_sixel_row(std::string& sixel, const uint8_t* bits, int width) {
  while (width > 0 && bits[width - 1] == 0) --width;
  for (int x = 0; x < width;) {
    int run = 1;
    while (x + run < width && bits[x + run] == bits[x]) ++run;
    char character = static_cast<char>('?' + bits[x]);
    if (run >= 4) {
      sixel += '!';
      append_number(sixel, run);
      sixel += character;
    } else {
      sixel.append(static_cast<std::size_t>(run), character);
    }
    x += run;
  }
}

// The sixels of one band, one row of bits for each colour, and which colours it holds.
void band_bits(const PixelImage& image, int top, int rows, std::vector<uint8_t>& bits,
               bool (&used)[pc_colour_count]) {
  int width = image.width;
  std::fill(bits.begin(), bits.end(), 0);
  for (bool& colour_used : used) colour_used = false;
  for (int row = 0; row < rows; ++row) {
    const uint8_t* line = image.pixels + static_cast<std::size_t>(top + row) * width;
    auto bit = static_cast<uint8_t>(1 << row);
    for (int x = 0; x < width; ++x) {
      int colour = line[x] & 15;
      bits[static_cast<std::size_t>(colour) * width + x] |= bit;
      used[colour] = true;
    }
  }
}
}  // namespace

std::string sixel_image(const PixelImage& image, int height) {
  int width = image.width;
  // Square pixels, every one of them painted (black too), so nothing shows through.
  std::string sixel = "\033P0;1;0q\"1;1;";
  append_number(sixel, width);
  sixel += ';';
  append_number(sixel, height);
  append_palette(sixel);
  std::vector<uint8_t> bits(static_cast<std::size_t>(pc_colour_count) * width);
  bool used[pc_colour_count];
  for (int top = 0; top < height; top += band_height) {
    if (top > 0) sixel += '-';
    band_bits(image, top, std::min(band_height, height - top), bits, used);
    bool first = true;
    for (int colour = 0; colour < pc_colour_count; ++colour) {
      if (!used[colour]) continue;
      if (!first) sixel += '$';
      first = false;
      sixel += '#';
      append_number(sixel, colour);
      append_sixel_row(sixel, &bits[static_cast<std::size_t>(colour) * width], width);
    }
  }
  sixel += "\033\\";
  return sixel;
}

std::string sixel_presentation(const PixelImage& image, int terminal_rows, const TextScreen& screen,
                               const TerminalDescription& terminal) {
  // Sixel display mode puts the image at the screen's top left whatever the cursor and
  // the terminal's rules for moving it after an image; a terminal without the mode
  // puts it at the cursor, moved there first. The mode is left again at once.
  int rows = image.height * image_rows_for(terminal_rows) / screen_rows;
  return under_the_text("\033[?80h" + sixel_image(image, rows) + "\033[?80l", image, screen,
                        terminal);
}

std::string kitty_presentation(const PixelImage& image, const TextScreen& screen,
                               const TerminalDescription& terminal) {
  // The image never moves the cursor, so nothing scrolls: it takes all 25 rows.
  return under_the_text(
      kitty_image_removal() + kitty_image(image.pixels, image.width, image.height), image, screen,
      terminal);
}

namespace {
bool shows_pixels(const GraphicsChoice& choice) {
  return choice.sixel || choice.kitty;
}
}  // namespace

PixelArea graphics_pixel_area(ShownImage& shown, const GraphicsChoice& choice) {
  shown.choice = choice;
  if (!shows_pixels(choice)) return PixelArea{};
  return PixelArea{choice.width, choice.height};
}

bool start_showing_pixels(ShownImage& shown, const PixelImage& image) {
  if (!shown.choice || !shows_pixels(*shown.choice)) return false;
  shown.image = image;
  shown.drawn_at_rows = shown.drawn_at_columns = 0;
  return true;
}

void present_pixels(TerminalDisplay& display) {
  ShownImage& shown = display.image;
  if (shown.image.pixels == nullptr ||
      (shown.drawn_at_rows == LINES && shown.drawn_at_columns == COLS)) {
    return;
  }
  const TerminalDescription& terminal = display.description;
  output_bytes(display.output,
               shown.choice->kitty
                   ? kitty_presentation(shown.image, *display.screen, terminal)
                   : sixel_presentation(shown.image, LINES, *display.screen, terminal));
  // The image and the characters over it have their own colours. mlterm shows its
  // cursor again after a sixel image drawn in sixel display mode, so the cursor's
  // visibility is sent again after every image.
  forget_terminal_look(display.shown);
  display.cursor.visibility_sent = Visibility::unknown;
  shown.drawn_at_rows = LINES;
  shown.drawn_at_columns = COLS;
}

bool stop_showing_pixels(TerminalDisplay& display) {
  ShownImage& shown = display.image;
  if (shown.image.pixels == nullptr) return false;
  if (shown.choice->kitty) output_bytes(display.output, kitty_image_removal());
  shown.image = PixelImage{};
  return true;
}
