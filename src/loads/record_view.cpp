// The number prompt of the database screens and the full view of one listed load.
#include "loads/record_view.h"

#include <cmath>

#include "engine/readings.h"
#include "engine/units.h"
#include "screen/colours.h"
#include "screen/screen_kit.h"
#include "text/code_page_437.h"

namespace {

// Asks which load of the listed page is meant, reads that record from the file and, for the full
// view, fills the screen with it until a key is pressed. The prompt repeats until it gets a number
// from 1 to the listed count or Esc. The reading step returns no record both on Esc and when the
// read fails, and the view then ends without clearing the screen. The view prints the record's own
// texts through a table of formats and works out only the crosswind itself.
struct ViewLine {
  const char* format;
  const char* (*text)(const LoadImage& image);
};

// Each format takes exactly one %s and ends its own line. The 14 lines start at row 7 and reach
// row 20, the crosswind takes row 21, and the key notice stands at row 24, so there is little room
// for more.
const ViewLine view_lines[] = {
    {"  Bullet Weight:               %s      grains\n",
     [](const LoadImage& i) -> const char* { return i.bullet_weight; }},
    {"  Muzzle Velocity:             %s     feet/second\n",
     [](const LoadImage& i) -> const char* { return i.muzzle_velocity; }},
    {"  Ballistic Coefficient:       %s\n",
     [](const LoadImage& i) -> const char* { return i.ballistic_coefficient; }},
    {"  Bullet Diameter:             %s     inches\n",
     [](const LoadImage& i) -> const char* { return i.bullet_diameter; }},
    {"  Zero Range:                  %s      yards\n",
     [](const LoadImage& i) -> const char* { return i.zero_range; }},
    {"  Barrel Length:               %s       inches\n",
     [](const LoadImage& i) -> const char* { return i.barrel_length; }},
    {"  Barrel from Table:           %s       inches\n",
     [](const LoadImage& i) -> const char* { return i.standard_barrel; }},
    {"  Sight Height:                %s     inches above bore centerline\n",
     [](const LoadImage& i) -> const char* { return i.sight_height; }},
    {"  Altitude:                    %s    feet above mean sea level\n",
     [](const LoadImage& i) -> const char* { return i.altitude; }},
    {"  Ambient Air Temperature:     %s      degrees Fahrenheit\n",
     [](const LoadImage& i) -> const char* { return i.temperature; }},
    {"  Air Pressure:                %s    inches of Hg\n",
     [](const LoadImage& i) -> const char* { return i.pressure; }},
    {"  Angle of Elevation:          %s°      from horizontal\n",
     [](const LoadImage& i) -> const char* { return i.elevation_angle; }},
    {"  Angle of Wind to Bore:       %s°      degrees\n",
     [](const LoadImage& i) -> const char* { return i.wind_angle; }},
    {"  Wind Speed:                  %s       miles per hour\n",
     [](const LoadImage& i) -> const char* { return i.wind_speed; }},
};

// A single-line frame in the current colours, cleared inside, with no shadow.
void draw_plain_box(Display& display, int top, int bottom, int left, int right) {
  // The line character takes several bytes in UTF-8, so it is appended cell by cell; a string of
  // repeated chars could not hold it. Columns 3 to 46 need 42 of them.
  std::string inner;
  for (int i = left + 1; i < right; ++i) inner += "─";
  set_text_position(display, {top, left});
  write_text(display, "┌" + inner + "┐");
  for (int row = top + 1; row < bottom; ++row) {
    set_text_position(display, {row, left});
    write_text(display, "│" + std::string(static_cast<std::size_t>(right - left - 1), ' ') + "│");
  }
  set_text_position(display, {bottom, left});
  write_text(display, "└" + inner + "┘");
}
}  // namespace

// With listed at 0 no number can be accepted and only Esc ends the prompt, so callers should rule
// out an empty page first.
std::optional<int> ask_load_number(Display& display, int listed) {
  flush_keyboard(display);
  set_colours(display, colour_roles::highlight);
  draw_plain_box(display, 18, 20, 3, 46);
  set_colours(display, colour_roles::body);
  set_text_position(display, {19, 5});
  // The trailing blanks run to column 42, across the arrow and part of the entry field, so both
  // must be drawn after this text.
  write_text(display, " Enter the number of the load...      ");
  set_colours(display, colour_roles::field_mark);
  set_text_position(display, {19, 38});
  write_text(display, "->");
  for (;;) {
    // Repainting the four cells on each pass wipes a refused entry. Typing starts one cell in, so
    // three digits fill columns 41 to 43.
    set_colours(display, colour_roles::dark_text);
    set_text_position(display, {19, 40});
    write_text(display, "████");
    set_colours(display, colour_roles::key_choice);
    set_text_position(display, {19, 41});
    TypedWholeNumber typed = read_typed_whole_number_or_esc(display, 3);
    set_colours(display, colour_roles::body);
    if (typed.escaped) return std::nullopt;
    // value is looked at only when a number was typed, and the upper limit means the cast to int
    // loses nothing.
    if (typed.is_number && typed.value >= 1 && typed.value <= listed) {
      return static_cast<int>(typed.value);
    }
  }
}

std::optional<LoadRecord> ask_listed_record(Display& display, const std::string& file_name,
                                            long page, int listed) {
  std::optional<int> number = ask_load_number(display, listed);
  LoadRecord record;
  // The order matters: after Esc there is no number to use, and the file is not read.
  if (!number || !read_record(file_name, page, *number, record)) return std::nullopt;
  return record;
}

void view_record(Display& display, const std::string& file_name, long page, int listed) {
  std::optional<LoadRecord> record = ask_listed_record(display, file_name, page, listed);
  if (!record) return;
  // This refers into record, which must outlive the texts taken from it below.
  const LoadImage& image = record->image;
  set_colours(display, colour_roles::body);
  clear_screen(display);
  draw_framed_lines(display, 2, {shown_text(image.cartridge)});
  set_colours(display, colour_roles::body);
  set_text_position(display, {7, 1});
  for (const ViewLine& line : view_lines)
    write_format(display, line.format, shown_text(line.text(image)));
  // The angle is turned from degrees to radians for sin, and its sign is dropped so that -30 and
  // 30 give the same result: 10 miles per hour at 30 degrees gives 5.0.
  double crosswind = decimal_reading(image.wind_speed) *
                     std::sin(std::fabs(decimal_reading(image.wind_angle)) / degrees_per_radian);
  write_format(display, "  90° Crosswind Component:     %03.1f      miles per hour\n", crosswind);
  set_text_position(display, {24, 24});
  set_colours(display, colour_roles::key_choice);
  write_text(display, " <<   Hit any key to return   >> ");
  set_colours(display, colour_roles::body);
  // Keys typed ahead are dropped, or one of them would close the view before it could be read.
  flush_keyboard(display);
  read_key(display);
}
