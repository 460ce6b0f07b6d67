// Drawing on a display's text screen: clearing, the position and colours, text,
// text windows, framed boxes, aligned lines, the hardware cursor and presentation, and
// the reads at the cursor that echo what is typed.
#include "screen/drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "screen/colours.h"
#include "screen/console.h"
#include "screen/keyboard.h"
#include "screen/keys.h"
#include "screen/text_screen.h"
#include "text/utf8.h"

const char* const return_banner_text = "  <<  Hit any key to return  >>  ";
const char* const rule_line =
    " ───────────────────────────────────────────────────────────────────────────\n";

namespace {
int window_height(Display& display) {
  return display.screen.window.height();
}
int window_width(Display& display) {
  return display.screen.window.width();
}

// Row and column count from 1 inside the window, and the window's own corner counts from 1 on the
// screen, while the cells are indexed from 0; hence the 2 taken off. With a window whose top is 5,
// row 1 is cells[4]. Nothing is checked here, so callers must keep both values inside the window.
Cell& window_cell(Display& display, int row, int column) {
  return display.screen
      .cells[display.screen.window.top() + row - 2][display.screen.window.left() + column - 2];
}

// A blank carries the current colours, so clearing, scrolling and rubbing out paint with whatever
// background is set at that moment.
Cell blank_cell(Display& display) {
  return Cell{U' ', display.screen.colour, display.screen.background};
}

// Rows are copied from the top down, so each is read before it is overwritten. Cells outside the
// window stay as they are.
void scroll_window_up(Display& display) {
  for (int row = 1; row < window_height(display); ++row) {
    for (int column = 1; column <= window_width(display); ++column) {
      window_cell(display, row, column) = window_cell(display, row + 1, column);
    }
  }
  for (int column = 1; column <= window_width(display); ++column) {
    window_cell(display, window_height(display), column) = blank_cell(display);
  }
}

// On the last row the contents move up instead and the position stays on that row, so the row
// never exceeds the window's height.
void next_row(Display& display) {
  display.screen.column = 1;
  if (++display.screen.row > window_height(display)) {
    scroll_window_up(display);
    display.screen.row = window_height(display);
  }
}

void put_control_character(Display& display, char32_t c) {
  if (c == U'\n') {
    next_row(display);
    return;
  }
  if (c == U'\r') {
    display.screen.column = 1;
    return;
  }
  if (c == U'\a') {
    ring_bell(display);
    return;
  }
}

// Wrapping is put off until a character needs the room: after the last cell of a row the column
// stands at width + 1, and only the next printable character moves down. Text that exactly fills
// the bottom row therefore does not scroll the window, and a newline right after a full row moves
// down one row, not two.
inline void put_character(Display& display, char32_t c, bool keep_colours = false) {
  if (c == U'\n' || c == U'\r' || c == U'\a') {
    put_control_character(display, c);
    return;
  }
  if (display.screen.column > window_width(display)) next_row(display);
  Cell& cell = window_cell(display, display.screen.row, display.screen.column);
  if (keep_colours) {
    cell.character = c;
  } else {
    cell = Cell{c, display.screen.colour, display.screen.background};
  }
  ++display.screen.column;
}

// Writes the printable characters of text that fit on the current row straight
// into the row's cells; returns how many bytes of text it took.
template <bool keep_colours>
std::size_t put_run(Display& display, std::string_view text) {
  int room = window_width(display) - display.screen.column + 1;
  // A full row takes nothing, which sends put_text to put_character for the wrap. This must come
  // before the cell's address is taken, since the column may be one past the row's end.
  if (room <= 0) return 0;
  Cell* cell = &window_cell(display, display.screen.row, display.screen.column);
  std::size_t i = 0;
  int written = 0;
  while (written < room && i < text.size()) {
    auto byte = static_cast<unsigned char>(text[i]);
    // Control characters end the run, so that put_character can act on newline, return and bell.
    if (byte < 0x20) break;
    // Plain ASCII skips the decoder. Both branches advance i past the character, so i counts bytes
    // while written counts cells.
    char32_t c = byte < 0x80 ? (++i, char32_t{byte}) : next_code_point(text, i);
    if (keep_colours) {
      cell[written].character = c;
    } else {
      cell[written] = Cell{c, display.screen.colour, display.screen.background};
    }
    ++written;
  }
  display.screen.column += written;
  return i;
}

template <bool keep_colours>
void put_text(Display& display, std::string_view utf8_text) {
  // Runs and single characters take turns. For "ab\ncd" a run takes 2 bytes, put_character takes
  // the newline, and a second run takes the last 2. When a run takes nothing, put_character still
  // consumes one character, so the loop always advances.
  for (std::size_t i = 0; i < utf8_text.size();) {
    std::size_t taken = put_run<keep_colours>(display, utf8_text.substr(i));
    if (taken > 0) {
      i += taken;
      continue;
    }
    put_character(display, next_code_point(utf8_text, i), keep_colours);
  }
}

// Counts code points rather than bytes, since each fills one cell: a rule character of three UTF-8
// bytes counts as 1.
int character_count(std::string_view text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size();) {
    next_code_point(text, i);
    ++count;
  }
  return count;
}

// Writes count copies of c from the current position, as write_text would.
void write_repeated(Display& display, char32_t c, int count) {
  // Copies that fit on the row are filled in at once; otherwise they go one by one so that they
  // wrap and scroll like text. A count of zero or less writes nothing.
  int room = window_width(display) - display.screen.column + 1;
  if (count > 0 && count <= room) {
    std::fill_n(&window_cell(display, display.screen.row, display.screen.column), count,
                Cell{c, display.screen.colour, display.screen.background});
    display.screen.column += count;
    return;
  }
  for (int i = 0; i < count; ++i) put_character(display, c);
}
}  // namespace

void clear_screen(Display& display) {
  // The first row is filled once and then copied to the rows below it.
  Cell* first_row = &window_cell(display, 1, 1);
  std::fill_n(first_row, window_width(display), blank_cell(display));
  for (int row = 2; row <= window_height(display); ++row) {
    std::copy_n(first_row, window_width(display), &window_cell(display, row, 1));
  }
  display.screen.row = 1;
  display.screen.column = 1;
}

// Values below 1 are raised to 1, but a place beyond the window's last row or column is ignored:
// the position stays where it was, and text written next goes there.
void set_text_position(Display& display, ScreenPoint place) {
  int row = std::max(place.row, 1);
  int column = std::max(place.column, 1);
  if (row > window_height(display) || column > window_width(display)) return;
  display.screen.row = row;
  display.screen.column = column;
}

// The mask keeps the background among the first eight colours: light_red, 12, would become 4, red.
// The text colour is kept whole, because its value plus 16 means blinking.
void set_colours(Display& display, ColourPair colours) {
  display.screen.colour = colours.text;
  display.screen.background = colours.background & 7;
}

void set_text_colour_of(Display& display, ColourPair role) {
  display.screen.colour = role.text;
}

void set_background_of(Display& display, ColourPair role) {
  display.screen.background = role.background & 7;
}

void write_text(Display& display, std::string_view utf8_text) {
  put_text<false>(display, utf8_text);
}

void write_at(Display& display, ScreenPoint place, std::string_view utf8_text, ColourPair colours) {
  set_text_position(display, place);
  set_colours(display, colours);
  write_text(display, utf8_text);
}

void write_lines(Display& display, ScreenPoint first, std::span<const char* const> lines) {
  int row = first.row;
  for (const char* line : lines) {
    // Each line is placed afresh, so lines need no newline. They must fit in the rows left: past
    // the bottom the move is ignored and the text would run on from the previous line's end.
    set_text_position(display, {row++, first.column});
    write_text(display, line);
  }
}

void write_characters_only(Display& display, std::string_view utf8_text) {
  put_text<true>(display, utf8_text);
}

// The rectangle is in screen coordinates, not relative to the window in force. One that is
// reversed or leaves the screen is ignored, keeping the old window and position; an accepted one
// also moves the position to its top left.
void set_text_window(Display& display, ScreenRectangle window) {
  if (window.top() < 1 || window.left() < 1 || window.bottom() > screen_rows ||
      window.right() > screen_columns || window.top() > window.bottom() ||
      window.left() > window.right()) {
    return;
  }
  display.screen.window = window;
  display.screen.row = 1;
  display.screen.column = 1;
}

void reset_text_window(Display& display) {
  set_text_window(display, whole_screen);
}

namespace {
// The colours of a screen, put back when a drawing step that changes them is done.
struct KeptColours {
  explicit KeptColours(Display& shown) : display(shown) {}
  KeptColours(const KeptColours&) = delete;
  KeptColours& operator=(const KeptColours&) = delete;
  ~KeptColours() {
    display.screen.colour = colour;
    display.screen.background = background;
  }

  // The display must stay declared ahead of the two colours: members are initialised in order of
  // declaration, and the colours are read through it.
  Display& display;
  uint8_t colour = display.screen.colour;
  uint8_t background = display.screen.background;
};

// The shadow is black text on the box's background.
void draw_box_shadow(Display& display, ScreenRectangle frame) {
  display.screen.colour = black;
  // The right strip starts one row down and the bottom strip two columns in, so they meet at the
  // corner. For a frame over rows 2-4 and columns 11-68 they cover columns 69-70 of rows 3-4 and
  // columns 13-70 of row 5. The window needs those two columns and that row free, as
  // set_text_position ignores places outside it.
  for (int row = frame.top() + 1; row <= frame.bottom(); ++row) {
    set_text_position(display, {row, frame.right() + 1});
    write_repeated(display, U'█', 2);
  }
  set_text_position(display, {frame.bottom() + 1, frame.left() + 2});
  write_repeated(display, U'█', frame.width());
}

// The width includes both edge characters, so it must be at least 2.
void draw_frame_row(Display& display, ScreenPoint start, int width, char32_t left, char32_t fill,
                    char32_t right) {
  set_text_position(display, start);
  put_character(display, left);
  write_repeated(display, fill, width - 2);
  put_character(display, right);
}
}  // namespace

void draw_box(Display& display, ScreenRectangle frame, ColourPair colours) {
  // Restores the caller's colours on return, including the black text colour that draw_box_shadow
  // leaves set.
  KeptColours kept(display);
  set_colours(display, colours);
  draw_frame_row(display, frame.top_left, frame.width(), U'┌', U'─', U'┐');
  for (int row = frame.top() + 1; row < frame.bottom(); ++row) {
    draw_frame_row(display, {row, frame.left()}, frame.width(), U'│', U' ', U'│');
  }
  draw_frame_row(display, {frame.bottom(), frame.left()}, frame.width(), U'└', U'─', U'┘');
  draw_box_shadow(display, frame);
}

void write_line(Display& display, std::string_view utf8_text, int row, LineAlignment alignment,
                ColourPair colours) {
  // The column is worked out from the whole screen's width, not the window's. With 80 columns, a
  // line of 40 characters starts at column 20 when centred and at 40 when set to the right, ending
  // in column 79. A line too long for this gets a column below 1, which set_text_position raises
  // to 1.
  int length = character_count(utf8_text);
  int column = alignment == LineAlignment::centred    ? (screen_columns - length) / 2
               : alignment == LineAlignment::to_right ? screen_columns - length
                                                      : 1;
  KeptColours kept(display);
  write_at(display, {row, column}, utf8_text, colours);
}

namespace {
constexpr int framed_line_room = 56;  // columns 12 to 67, inside the frame

// The byte offset after the first count characters of text (its size if shorter).
std::size_t offset_after_characters(std::string_view text, int count) {
  std::size_t i = 0;
  for (int n = 0; n < count && i < text.size(); ++n) next_code_point(text, i);
  return i;
}

// A line too long for the frame is broken at its last blank that leaves the piece
// inside the frame; a word longer than the frame is broken where the frame ends.
std::vector<std::string_view> pieces_inside_frame(std::string_view line) {
  // The pieces are views into the caller's text, which must outlive them.
  std::vector<std::string_view> pieces;
  while (character_count(line) > framed_line_room) {
    std::size_t limit = offset_after_characters(line, framed_line_room);
    // The search includes the character just after the 56th, so a piece may fill the frame
    // exactly. A line of 60 characters whose last blank is at offset 50 gives pieces of 50 and 9
    // characters.
    std::size_t blank = line.find_last_of(' ', limit);
    // A blank at offset 0 is not used, as it would cut off an empty piece. The cut is thus always
    // past the start, which makes the loop end.
    std::size_t end = blank != std::string_view::npos && blank > 0 ? blank : limit;
    std::string_view piece = line.substr(0, end);
    pieces.push_back(piece.substr(0, piece.find_last_not_of(' ') + 1));
    line.remove_prefix(end);
    // The minimum covers a rest of blanks only, where the search finds nothing and the whole rest
    // is dropped.
    line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
  }
  // The rest is added even when empty, so an empty line still takes a row of the box.
  pieces.push_back(line);
  return pieces;
}
}  // namespace

void draw_framed_lines(Display& display, int top, std::initializer_list<std::string_view> lines,
                       ColourPair colours) {
  // All lines are broken up first because the number of pieces sets the frame's height: one piece
  // with top 2 gives rows 2-4. The box is drawn before the text, since drawing it blanks the
  // inside.
  std::vector<std::string_view> pieces;
  for (std::string_view line : lines) {
    for (std::string_view piece : pieces_inside_frame(line)) pieces.push_back(piece);
  }
  draw_box(display, {{top, 11}, {top + static_cast<int>(pieces.size()) + 1, 68}},
           colour_roles::box_frame);
  int row = top + 1;
  for (std::string_view piece : pieces) {
    write_line(display, piece, row++, LineAlignment::centred, colours);
  }
}

void present_now(Display& display) {
  display.console.present();
}

void show_return_banner(Display& display) {
  write_at(display, {24, 24}, return_banner_text, colour_roles::key_choice);
  // Unlike write_line, this does not put the earlier colours back: text that follows is in the
  // body colours.
  set_colours(display, colour_roles::body);
}

void show_cursor(Display& display, ScreenPoint place, CursorShape shape) {
  set_text_position(display, place);
  display.screen.cursor_shape = shape;
  display.screen.cursor_visible = true;
}

void hide_cursor(Display& display) {
  display.screen.cursor_visible = false;
}

namespace {
// The typed line, or nothing when Esc ends it and esc_ends is set.
std::optional<std::string> typed_line(Display& display, int max_chars, bool esc_ends) {
  std::string text;
  // The cursor's visibility is put back on both ways out, Enter and Esc.
  bool was_visible = display.screen.cursor_visible;
  display.screen.cursor_visible = true;
  for (;;) {
    uint16_t key = read_key(display);
    char c = static_cast<char>(key & 0xFF);
    if (c == '\r') break;
    if (esc_ends && key == keys::esc) {
      display.screen.cursor_visible = was_visible;
      return std::nullopt;
    }
    // One step left is enough to rub out a character: only one-cell characters are accepted and
    // the line never wraps, so the last one is on this row. The check for empty text keeps
    // Backspace from going left of where typing began.
    if (c == '\b') {
      if (!text.empty()) {
        text.pop_back();
        --display.screen.column;
        window_cell(display, display.screen.row, display.screen.column) = blank_cell(display);
      }
    } else if (c >= 32 && c <= 126) {
      // The second condition stops the typing at the window's right edge, even when max_chars
      // would allow more.
      if (static_cast<int>(text.size()) < max_chars &&
          display.screen.column <= window_width(display)) {
        text += c;
        put_character(display, static_cast<char32_t>(c));
      } else {
        ring_bell(display);
      }
    }
  }
  display.screen.cursor_visible = was_visible;
  return text;
}

// Text after the digits is ignored: "12abc" gives 12 and counts as a number, while "abc" or an
// empty line gives 0 and does not. A number too large for a long becomes the nearest limit and
// still counts.
long whole_number_of(const std::string& text, bool& is_number) {
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  is_number = end != text.c_str();
  return value;
}
}  // namespace

std::string read_typed_line(Display& display, int max_chars) {
  // The result always holds a line here, since only Esc with esc_ends set returns nothing.
  return *typed_line(display, max_chars, false);
}

namespace {
// A decimal number begins with digits or a point, after blanks and a sign; this
// keeps "inf", "nan" and the like out of the numbers typed at a prompt.
bool begins_with_decimal_number(const std::string& text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return false;
  // One sign and one point may precede the digit that is required: "-.5" passes, while "." and
  // "+-5" do not.
  if (text[i] == '-' || text[i] == '+') ++i;
  if (i < text.size() && text[i] == '.') ++i;
  return i < text.size() && text[i] >= '0' && text[i] <= '9';
}
}  // namespace

bool read_typed_number(Display& display, int max_chars, double& value) {
  std::string text = read_typed_line(display, max_chars);
  if (!begins_with_decimal_number(text)) return false;
  // The value is left untouched when the text does not begin as a number, but is overwritten when
  // it overflows: "1e999" stores infinity and returns false. Callers should use it only on true.
  value = std::strtod(text.c_str(), nullptr);
  return std::isfinite(value);
}

TypedWholeNumber read_typed_whole_number_or_esc(Display& display, int max_chars) {
  std::optional<std::string> text = typed_line(display, max_chars, true);
  // Esc is reported apart from an empty line: Enter with nothing typed leaves both escaped and
  // is_number false.
  if (!text) return {true, false, 0};
  TypedWholeNumber typed;
  typed.value = whole_number_of(*text, typed.is_number);
  return typed;
}
