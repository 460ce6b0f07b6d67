// Asking the terminal how it can show the graph: sixel support (device attribute 4)
// and the size of a text cell in pixels, read with a bounded wait, and the choice
// between a sixel image and Braille cells that follows from the answers.
#pragma once

#include <string>
#include <string_view>

struct TerminalAnswers {
  bool answered = false;                // the device attributes came back
  bool sixel = false;                   // they name attribute 4
  int cell_width = 0, cell_height = 0;  // CSI 16 t, 0 when not told
  int area_width = 0, area_height = 0;  // CSI 14 t: the whole text area, 0 when not told
};

// The terminal's size in cells and the pixels its window reports (0 when unknown).
struct TerminalSize {
  int rows = 0, columns = 0;
  int pixel_width = 0, pixel_height = 0;
};

enum class GraphicsSetting { ask, sixel, text };

// A sixel image with text cells of this many pixels, or Braille (sixel false).
struct GraphicsChoice {
  bool sixel = false;
  int cell_width = 0, cell_height = 0;
};

// Picks the terminal's answers out of bytes read from it; every other byte is
// something typed meanwhile and is appended to typed.
TerminalAnswers read_terminal_answers(std::string_view bytes, std::string& typed);
// Asks on out_fd and reads in_fd until the device attributes arrive (terminals
// answer in order, so the size answers come before them) or milliseconds pass.
TerminalAnswers ask_terminal(int in_fd, int out_fd, int milliseconds, std::string& typed);

// KORDAX_GRAPHICS: "sixel" or "text" settle the choice; anything else asks.
GraphicsSetting graphics_setting(const char* value);
// Sixel when the terminal names attribute 4 (or the setting says so) and the cell
// size is known from the answers or the window; a forced sixel image without a
// known cell size takes the canvas's own 8 x 14 cells.
GraphicsChoice choose_graphics(GraphicsSetting setting, const TerminalAnswers& answers,
                               const TerminalSize& size);
