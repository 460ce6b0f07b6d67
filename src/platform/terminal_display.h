// What the terminal console keeps of the terminal it presents the screen on: its
// description, the output gathered for it, and what it was last sent (the cells, the
// cursor, the image of the graph). The console owns one and hands it to each call.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/terminal_output.h"
#include "platform/terminal_query.h"
#include "platform/terminal_writer.h"
#include "screen/text_screen.h"

using CellRows = std::array<std::array<Cell, screen_columns>, screen_rows>;

// The cells the terminal shows, as last sent, and where its cursor and look were left.
struct ShownCells {
  CellRows cells;
  bool known = false;  // false: the next presentation clears the terminal first
  TerminalState terminal;
};

enum class Visibility { unknown, hidden, normal, very_visible };

struct TerminalCursor {
  bool shape_changeable = false;
  int shape_sent = 0;  // the DECSCUSR value last sent, 0 for the terminal's default
  Visibility visibility_sent = Visibility::unknown;
  std::array<const char*, 4> visibility_capabilities{};
};

struct PixelImage {
  const uint8_t* pixels = nullptr;  // PC colour numbers, row after row
  int width = 0, height = 0;
};

// The graph's image while its screen is up, and the way of showing it last chosen.
struct ShownImage {
  std::optional<GraphicsChoice> choice;
  PixelImage image;
  int drawn_at_rows = 0, drawn_at_columns = 0;  // the terminal size the image was drawn at
};

struct TerminalDisplay {
  // The text screen presented: the program's, given when its display is made.
  const TextScreen* screen = nullptr;
  TerminalDescription description;
  TerminalOutput output;
  ShownCells shown;
  TerminalCursor cursor;
  ShownImage image;
};
