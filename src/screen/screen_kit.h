// The drawing steps every screen is built from (clear, position, colours, text,
// framed boxes, aligned lines) and the keyboard and clock services screens share.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "text/number_format.h"

void clear_screen();
void set_text_position(int row, int column);
void set_text_colour(int colour);
void set_background(int colour);
void write_text(std::string_view utf8_text);
// Writes text from (row, column) in the given colours, which stay the current ones.
void write_at(int row, int column, std::string_view utf8_text, int text_colour, int background);
// Writes one line a row from (row, column) down, in the current colours.
void write_lines(int row, int column, std::span<const char* const> lines);
// Writes characters at the current position, keeping the colours the cells have.
void write_characters_only(std::string_view utf8_text);
void set_text_window(int top, int left, int bottom, int right);
void reset_text_window();
void draw_box(int top, int bottom, int left, int right, int text_colour, int background);
// The framed yellow-on-grey box over columns 11-68 holding lines centred on grey from
// row top + 1, one a row: titles sit in one at rows 2-4, messages at rows 12 and on.
// A line longer than the 56 columns inside the frame is wrapped, never cut.
void draw_framed_lines(int top, std::initializer_list<std::string_view> lines, int text_colour = 4);
// alignment: 0 from column 1, 1 centred, 2 ending in column 79.
void write_line(std::string_view utf8_text, int row, int alignment, int text_colour,
                int background);
// "  <<  Hit any key to return  >>  " at row 24, column 24, white on black.
void show_return_banner();
extern const char* const return_banner_text;
// A blank, 75 horizontal rule characters and a new line.
extern const char* const rule_line;

// Writes a printf-formatted text at the current position (C formats, no signed zero).
template <typename... Args>
void write_format(const char* format, Args... args) {
  write_text(format_text(format, args...));
}

// Puts what has been drawn on the terminal now: the screen is otherwise presented
// only when the program waits, so a screen drawn before a long task (printing, a
// search) calls this first.
void present_now();

// Display kinds: 1 monochrome, 2 CGA, 3 EGA, 4 VGA.
int detect_display();
extern int display_kind;

// Keyboard. read_char gives one character at a time (an extended key as 0, then its
// scan code); read_key gives the whole 16-bit code.
bool key_waiting();
int read_char();
uint16_t read_key();
void flush_keyboard();
// Drops the keys typed before a form was shown but keeps the rest of a paste. A form
// calls it once, before its first field: from then on every key typed is taken, the
// Enter that ends a field and the keys typed ahead for the next field included.
void flush_keyboard_but_paste();
// The field editor's keys: pasted text comes only while a field takes it, and pasted
// tells whether the key read is part of it.
void take_pastes(bool taking);
uint16_t read_field_key(bool& pasted);
void drop_rest_of_paste();
// True once a hang-up or termination signal has come: the next wait for a key ends the
// program, so whatever waits on something else should stop.
bool told_to_end();
// Waits until a key is waiting or the clock has passed start by more than seconds.
void wait_for_key_or_time(long start, int seconds);
// Waits until the clock has passed the current time by more than seconds, keys or not.
void pause_seconds(int seconds);
long time_of_day();
void ring_bell();
// Shows or hides the hardware cursor at a screen position (1-based).
void show_cursor(int row, int column, bool block);
void hide_cursor();

// A formatted read at the current position: characters are echoed in the current
// colours, Backspace takes the last one back, Enter ends; at most max_chars are
// taken and nothing is written past them (a character that does not fit rings the
// bell, so that a number is never cut short unheard).
std::string read_typed_line(int max_chars);
// The same read, taken as a number; false when the text does not begin with a
// decimal number or its value is not finite.
bool read_typed_number(int max_chars, double& value);
// The whole-number read at a prompt that Esc may call off.
struct TypedWholeNumber {
  bool escaped = false;  // Esc ended the typing; nothing was read
  bool is_number = false;
  long value = 0;
};
TypedWholeNumber read_typed_whole_number_or_esc(int max_chars);
