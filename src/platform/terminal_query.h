// Asking the terminal how it can show the graph: sixel support (device attribute 4)
// and the size of a text cell in pixels; its answers, read wherever they arrive among
// the keys, and the choice between a sixel image and Braille cells that follows.
#pragma once

#include <string_view>

// Every size is 0 while the terminal has not told it, or told one no real terminal has.
struct TerminalAnswers {
  bool answered = false;                // the device attributes came back
  bool sixel = false;                   // they name attribute 4
  int cell_width = 0, cell_height = 0;  // CSI 16 t
  int area_width = 0, area_height = 0;  // CSI 14 t: the whole text area
  bool kitty = false;                   // a kitty graphics query was answered OK
};

// The terminal's size in cells and the pixels its window reports (0 when unknown).
struct TerminalSize {
  int rows = 0, columns = 0;
  int pixel_width = 0, pixel_height = 0;
};

enum class GraphicsSetting { ask, sixel, text, kitty };

// A sixel image (or an image of the kitty graphics protocol, where kitty is true) of
// width x height pixels, those of the terminal's 80 x 25 top-left cells, or Braille
// (both false).
struct GraphicsChoice {
  bool sixel = false;
  int width = 0, height = 0;
  bool kitty = false;
};

// What real terminals have: a cell of up to 128 x 256 pixels (an 80 x 25 window filling
// an 8K screen), a text area of up to 32767 pixels each way.
constexpr int largest_cell_width = 128, largest_cell_height = 256;
constexpr int largest_area_side = 32767;

// The questions, asked once: the kitty graphics question where it may be asked, the
// sizes, then the device attributes, which every terminal answers, so that their
// answer marks the end of the others.
std::string_view terminal_questions(bool with_kitty_question);
// Whether the kitty graphics protocol, whose strings are application program commands,
// reaches the terminal: tmux (TMUX set) takes such a string as the pane's title and
// GNU screen (STY set) as its status line, both keeping it after the program ends,
// and the Linux console writes it out as text. Those TERM names tell them too, for a
// multiplexer reached over ssh or su, where its variables are gone.
bool kitty_graphics_reach_terminal(const char* term, const char* tmux, const char* sty);
// Takes a string the terminal sent as an application program command (what follows
// Esc _, its end left out) into answers when it is the kitty graphics answer "G...;OK".
void take_terminal_string(std::string_view text, TerminalAnswers& answers);
// Takes a control sequence the terminal sent (what follows ESC [, its final byte
// included) into answers when it is one of theirs, and a size only when it is in
// bounds. Anything else, however long or strange, changes nothing.
void take_terminal_answer(std::string_view sequence, TerminalAnswers& answers);
// Terminals known to speak the kitty graphics protocol by the names they give
// themselves in TERM and TERM_PROGRAM (either may be null), for when no answer comes.
bool kitty_graphics_terminal(const char* term, const char* term_program);

// KORDAX_GRAPHICS: "sixel", "kitty" or "text" settle the choice; anything else asks.
GraphicsSetting graphics_setting(const char* value);
// Sixel when the terminal names attribute 4 (or the setting says so) and the cell
// size is known from the answers or the window; the kitty protocol likewise when the
// terminal speaks it and not sixel. The text area told goes before the cell size told:
// a terminal whose cells are a fraction of a pixel wider than it says (xterm.js) is
// filled only so.
// A forced image without a known cell size takes the canvas's own 8 x 14 cells. The
// cells of the picture chosen are always within the bounds above.
GraphicsChoice choose_graphics(GraphicsSetting setting, const TerminalAnswers& answers,
                               const TerminalSize& size);
