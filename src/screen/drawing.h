// The drawing steps every screen is built from (clear, position, colours, text,
// framed boxes, aligned lines) on a display's text screen, the cursor, and the reads
// at the cursor that echo what is typed.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "screen/colours.h"
#include "screen/display.h"
#include "text/number_format.h"

// Clears the text window in the current colours and puts the position at its top left.
void clear_screen(Display& display);
// Moves the position to a cell of the text window (rows and columns from 1).
void set_text_position(Display& display, ScreenPoint place);
// The colours the next text is written in.
void set_colours(Display& display, ColourPair colours);
// Takes the role's text colour and keeps the background as it is: where a screen goes
// on in whatever background the last one left (Esc from a field on black leaves black).
void set_text_colour_of(Display& display, ColourPair role);
// Takes the role's background and keeps the text colour, which the blanks cleared next
// hold and text written into them later without its own colours takes.
void set_background_of(Display& display, ColourPair role);
void write_text(Display& display, std::string_view utf8_text);
// Writes text from a place in the given colours, which stay the current ones.
void write_at(Display& display, ScreenPoint place, std::string_view utf8_text, ColourPair colours);
// Writes one line a row from the first place down, in the current colours.
void write_lines(Display& display, ScreenPoint first, std::span<const char* const> lines);
// Writes characters at the current position, keeping the colours the cells have.
void write_characters_only(Display& display, std::string_view utf8_text);
// Text is written, wraps and scrolls inside the window; places are counted from its corner.
void set_text_window(Display& display, ScreenRectangle window);
void reset_text_window(Display& display);
// A single-line frame over the rectangle, blank inside, with a black shadow two
// columns wide at its right and one row deep below it; the colours stay as they were.
void draw_box(Display& display, ScreenRectangle frame, ColourPair colours);
// The framed yellow-on-grey box over columns 11-68 holding lines centred on grey from
// row top + 1, one a row: titles sit in one at rows 2-4, messages at rows 12 and on.
// A line longer than the 56 columns inside the frame is wrapped, never cut.
void draw_framed_lines(Display& display, int top, std::initializer_list<std::string_view> lines,
                       ColourPair colours = colour_roles::box_text);
enum class LineAlignment { from_left, centred, to_right };  // ending in column 79
// Writes a line on the row, aligned; the colours stay as they were.
void write_line(Display& display, std::string_view utf8_text, int row, LineAlignment alignment,
                ColourPair colours);
// "  <<  Hit any key to return  >>  " at row 24, column 24, white on black.
void show_return_banner(Display& display);
extern const char* const return_banner_text;
// A blank, 75 horizontal rule characters and a new line.
extern const char* const rule_line;

// Writes a printf-formatted text at the current position (C formats, no signed zero).
template <typename... Args>
void write_format(Display& display, const char* format, Args... args) {
  write_text(display, format_text(format, args...));
}

// Puts what has been drawn on the terminal now: the screen is otherwise presented
// only when the program waits, so a screen drawn before a long task (printing, a
// search) calls this first.
void present_now(Display& display);

// Shows the hardware cursor at a place of the text window, or hides it.
void show_cursor(Display& display, ScreenPoint place, CursorShape shape);
void hide_cursor(Display& display);

// A formatted read at the current position: characters are echoed in the current
// colours, Backspace takes the last one back, Enter ends; at most max_chars are
// taken and nothing is written past them (a character that does not fit rings the
// bell, so that a number is never cut short unheard).
std::string read_typed_line(Display& display, int max_chars);
// The same read, taken as a number; false when the text does not begin with a
// decimal number or its value is not finite.
bool read_typed_number(Display& display, int max_chars, double& value);
// The whole-number read at a prompt that Esc may call off.
struct TypedWholeNumber {
  bool escaped = false;  // Esc ended the typing; nothing was read
  bool is_number = false;
  long value = 0;
};
TypedWholeNumber read_typed_whole_number_or_esc(Display& display, int max_chars);
