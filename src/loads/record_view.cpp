// The number prompt of the database screens and the full view of one listed load.
#include "loads/record_view.h"

#include <cmath>

#include "engine/readings.h"
#include "engine/units.h"
#include "screen/colours.h"
#include "screen/screen_kit.h"
#include "text/code_page_437.h"

namespace {

struct ViewLine {
  const char* format;
  const char* (*text)(const LoadImage& image);
};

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
void draw_plain_box(int top, int bottom, int left, int right) {
  std::string inner;
  for (int i = left + 1; i < right; ++i) inner += "─";
  set_text_position(top, left);
  write_text("┌" + inner + "┐");
  for (int row = top + 1; row < bottom; ++row) {
    set_text_position(row, left);
    write_text("│" + std::string(static_cast<std::size_t>(right - left - 1), ' ') + "│");
  }
  set_text_position(bottom, left);
  write_text("└" + inner + "┘");
}
}  // namespace

std::optional<int> ask_load_number(int listed) {
  flush_keyboard();
  set_text_colour(yellow);
  set_background(blue);
  draw_plain_box(18, 20, 3, 46);
  set_text_colour(white);
  set_text_position(19, 5);
  write_text(" Enter the number of the load...      ");
  set_text_colour(blinking_yellow);
  set_text_position(19, 38);
  write_text("->");
  for (;;) {
    set_text_colour(black);
    set_text_position(19, 40);
    write_text("████");
    set_text_colour(white);
    set_background(black);
    set_text_position(19, 41);
    TypedWholeNumber typed = read_typed_whole_number_or_esc(3);
    set_background(blue);
    if (typed.escaped) return std::nullopt;
    if (typed.is_number && typed.value >= 1 && typed.value <= listed) {
      return static_cast<int>(typed.value);
    }
  }
}

std::optional<LoadRecord> ask_listed_record(const std::string& file_name, long page, int listed) {
  std::optional<int> number = ask_load_number(listed);
  LoadRecord record;
  if (!number || !read_record(file_name, page, *number, record)) return std::nullopt;
  return record;
}

void view_record(const std::string& file_name, long page, int listed) {
  std::optional<LoadRecord> record = ask_listed_record(file_name, page, listed);
  if (!record) return;
  const LoadImage& image = record->image;
  set_background(blue);
  clear_screen();
  draw_framed_lines(2, {shown_text(image.cartridge)});
  set_text_colour(white);
  set_text_position(7, 1);
  for (const ViewLine& line : view_lines) write_format(line.format, shown_text(line.text(image)));
  double crosswind = decimal_reading(image.wind_speed) *
                     std::sin(std::fabs(decimal_reading(image.wind_angle)) / degrees_per_radian);
  write_format("  90° Crosswind Component:     %03.1f      miles per hour\n", crosswind);
  set_text_position(24, 24);
  set_background(black);
  write_text(" <<   Hit any key to return   >> ");
  set_background(blue);
  flush_keyboard();
  read_key();
}
