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

void clear_screen(Display& display);
void set_text_position(Display& display, int row, int column);
void set_text_colour(Display& display, int colour);
void set_background(Display& display, int colour);
void write_text(Display& display, std::string_view utf8_text);
// Writes text from (row, column) in the given colours, which stay the current ones.
void write_at(Display& display, int row, int column, std::string_view utf8_text, int text_colour,
              int background);
void write_at(Display& display, int row, int column, std::string_view utf8_text,
              ColourPair colours);
// Writes one line a row from (row, column) down, in the current colours.
void write_lines(Display& display, int row, int column, std::span<const char* const> lines);
// Writes characters at the current position, keeping the colours the cells have.
void write_characters_only(Display& display, std::string_view utf8_text);
void set_text_window(Display& display, int top, int left, int bottom, int right);
void reset_text_window(Display& display);
void draw_box(Display& display, int top, int bottom, int left, int right, int text_colour,
              int background);
void draw_box(Display& display, int top, int bottom, int left, int right, ColourPair colours);
// The framed yellow-on-grey box over columns 11-68 holding lines centred on grey from
// row top + 1, one a row: titles sit in one at rows 2-4, messages at rows 12 and on.
// A line longer than the 56 columns inside the frame is wrapped, never cut.
void draw_framed_lines(Display& display, int top, std::initializer_list<std::string_view> lines,
                       int text_colour = 4);
// alignment: 0 from column 1, 1 centred, 2 ending in column 79.
void write_line(Display& display, std::string_view utf8_text, int row, int alignment,
                int text_colour, int background);
void write_line(Display& display, std::string_view utf8_text, int row, int alignment,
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

// Shows or hides the hardware cursor at a screen position (1-based).
void show_cursor(Display& display, int row, int column, bool block);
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
