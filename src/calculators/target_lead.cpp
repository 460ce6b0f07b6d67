// Lead: the speed entry with its table of game speeds, the leads at every 50
// yards and their printed report.
#include "calculators/target_lead.h"

#include <cmath>

#include "engine/load_state.h"
#include "engine/readings.h"
#include "engine/trajectory.h"
#include "engine/units.h"
#include "screen/colours.h"
#include "screen/field_editor.h"
#include "screen/keys.h"
#include "screen/printer.h"
#include "screen/screen_kit.h"
#include "text/code_page_437.h"
#include "text/fitted_text.h"

namespace {

// The end is exclusive: the loops run while the range is below it, so 550 makes 500 the last range
// and gives ten lines.
constexpr int first_range = 50, range_step = 50, range_end = 550;
// A lead of a thousand feet or more is no holding point, and its line would run
// into the load's description beside it.
constexpr double largest_lead = 1000;
// Where the load's velocity and coefficient stand, each with room up to one blank
// before the label after it.
constexpr int coefficient_column = 47, velocity_column = 50;
// Both rooms come to 5 characters: the coefficient may fill columns 47 to 51 before its label at
// 53, the velocity 50 to 54 before the "f/sec" at 56. Moving a label means changing the number
// here too.
constexpr std::size_t coefficient_room = 53 - coefficient_column - 1,
                      velocity_room = 56 - velocity_column - 1;

const char* const no_lead_lines[] = {
    "This load has no velocity or",
    "ballistic coefficient to work",
    "the leads out with.",
};

const char* const animal_speeds[] = {
    "   Whitetail Deer        5               10               35\n",
    "   Mule Deer             5               10               35\n",
    "   Pronghorn Antelope    5               20               50\n",
    "   Caribou               5               15               35\n",
    "   Moose                 5               15               30\n",
    "   Elk                   5               15               35\n",
    "   Black Bear            5               10               30\n",
    "   Grizzly/Brown Bear    5               20               35\n",
};

void draw_title(Display& display) {
  clear_screen(display);
  draw_framed_lines(display, 2, {"TARGET LEAD CALCULATOR"});
  set_background_of(display, colour_roles::body);
}

// The speed text is drawn at row 7, column 9, where run_target_lead then opens its two-character
// edit; the two positions must stay the same. The four blanks from column 8 lay down the field's
// background with a margin on either side.
void draw_entry(Display& display, const char* speed_text) {
  draw_title(display);
  set_text_position(display, {7, 13});
  set_colours(display, colour_roles::field_mark);
  write_text(display, "<-");
  set_colours(display, colour_roles::body);
  write_text(display, "    Enter target's cross track speed in mph.");
  set_text_position(display, {7, 8});
  set_colours(display, colour_roles::plain);
  write_text(display, "    ");
  set_text_position(display, {7, 9});
  write_text(display, speed_text);
  write_line(display, "Sample Animal Speeds", 10, LineAlignment::centred, colour_roles::caption);
  draw_box(display, {{11, 1}, {23, 76}}, colour_roles::box_frame);
  set_colours(display, colour_roles::box_text);
  set_text_position(display, {12, 4});
  write_text(display, "   Animal           Walking speed   Trotting Speed  Running Speed\n\n");
  set_text_position(display, {13, 4});
  write_text(display, "   ──────────────────────────────────────────────────────────────");
  set_colours(display, colour_roles::box_note);
  write_lines(display, {14, 4}, animal_speeds);
  set_background_of(display, colour_roles::body);
}

// Screen and printed report both take their lines from here, so they cannot show different leads
// for the same load and speed.
std::string lead_at(const LoadSlot& load, int speed, int range) {
  return lead_line(lead_feet(load, speed, range), range);
}

// The ten ranges fill rows 10 to 19, exactly the space between the frame's top at row 9 and its
// bottom at row 20; another range needs a taller box. The load is tested before the loop, so
// lead_feet is not called for one that cannot fly.
void draw_lead_lines(Display& display, const LoadSlot& load, int speed) {
  int row = 10;
  if (!load_can_fly(load)) {
    for (const char* line : no_lead_lines)
      write_at(display, {row++, 5}, line, colour_roles::box_note);
    return;
  }
  for (int range = first_range; range < range_end; range += range_step) {
    write_at(display, {row++, 5}, lead_at(load, speed, range), colour_roles::box_note);
  }
}

void draw_print_choice(Display& display) {
  write_at(display, {24, 67}, "<<Print>>", colour_roles::key_choice);
  write_at(display, {24, 69}, "P", colour_roles::key_letter);
}

void draw_leads(Display& display, const LoadSlot& load, int speed) {
  draw_title(display);
  write_at(display, {7, 1}, " Target moving across line of sight at    miles/hour",
           colour_roles::body);
  // The sentence above leaves columns 39 to 42 blank; a speed of two digits takes 40 and 41 and
  // keeps a blank on each side.
  write_at(display, {7, 40}, format_text("%d", speed), colour_roles::body);
  draw_box(display, {{9, 1}, {20, 76}}, colour_roles::box_frame);
  draw_lead_lines(display, load, speed);
  write_at(display, {12, 47}, shown_text(load.text.cartridge), colour_roles::box_text);
  write_at(display, {13, 47}, shown_text(load.text.bullet_weight), colour_roles::box_text);
  write_at(display, {13, 51}, "grain bullet", colour_roles::box_text);
  write_at(display, {14, coefficient_column},
           fitted_text(coefficient_room, "%.3g", load.corrected_bc), colour_roles::box_text);
  write_at(display, {14, 53}, "Ballistic Coef", colour_roles::box_text);
  write_at(display, {15, 47}, "MV       f/sec", colour_roles::box_text);
  write_at(display, {15, velocity_column},
           fitted_text(velocity_room, "%.4g", load.corrected_velocity), colour_roles::box_text);
  // The choice is offered under the same test that run_target_lead applies to the P key, so the
  // two conditions must change together.
  if (load_can_fly(load)) draw_print_choice(display);
  show_return_banner(display);
}

// A load the model cannot fly has no leads to print.
void run_target_lead(Display& display, const LoadSlot& load) {
  // Room for the two characters of the edit and the terminating null; a wider field needs a larger
  // array as well.
  char speed_text[3] = "0";
  draw_entry(display, speed_text);
  flush_keyboard_but_paste(display);
  // Esc leaves before any lead is worked out; an edit ended in another way goes on with the text
  // as it stands, which is "0" if nothing was typed.
  if (edit_field(display, speed_text, {7, 9}, 2) == EditEnd::esc) return;
  int speed = whole_reading(speed_text);
  draw_leads(display, load, speed);
  flush_keyboard(display);
  // Only the low byte of the key code is compared with the letter. Any key other than P ends the
  // screen.
  char key = static_cast<char>(read_key(display) & 0xFF);
  if ((key == 'P' || key == 'p') && load_can_fly(load)) print_target_lead(display, load, speed);
}
}  // namespace

// The target's travel during the bullet's flight: a flight of 0.1 second and a speed of 10
// miles/hour give about 1.47 feet, shown as 1' 5". The load is not tested here, so callers check
// load_can_fly first.
double lead_feet(const LoadSlot& load, int speed, double range) {
  // This screen takes the slower loads' coefficient from the velocity as typed.
  bool slow = field_whole(load.text.muzzle_velocity) <= 2600;
  double k = chosen_coefficient(load.corrected_bc, slow);
  double time = flight_at(k, load.corrected_velocity, range).time;
  return time * speed * feet_per_second_per_mph;
}

std::string lead_line(double lead, int range) {
  bool first_line = range < 100;  // one blank more before a two-digit range
  // Written as a negated "less than" so that a NaN, which fails every comparison, also takes this
  // branch, as infinity does; the conversions to int below then get only values they can hold. At
  // 999' 11" the line is 42 characters long and, drawn from column 5, ends at 46, just before the
  // load's description at 47.
  if (!(std::fabs(lead) < largest_lead)) {
    return format_text(first_line ? "  Lead target   ----     at   %d  yards  "
                                  : "  Lead target   ----     at  %d  yards  ",
                       range);
  }
  // Feet and inches are cut, not rounded: 9.99 feet gives 9' 11", and the inches never reach 12.
  int feet = static_cast<int>(lead);
  int inches = static_cast<int>((lead - feet) * 12);
  // The filler keeps the columns aligned whatever the digits of feet and inches.
  const char* filler = feet > 9 && inches > 9 ? " " : feet > 9 || inches > 9 ? "  " : "   ";
  // For example, 9' 5" takes five characters and three blanks, 10' 11" seven and one, so "at"
  // starts in the same column in both.
  return format_text(first_line ? "  Lead target   %d' %d\"%s at   %d  yards  "
                                : "  Lead target   %d' %d\"%s at  %d  yards  ",
                     feet, inches, filler, range);
}

// Relies on the caller having tested load_can_fly; nothing is built or sent when the confirmation
// is declined.
void print_target_lead(Display& display, const LoadSlot& load, int speed) {
  if (!confirm_print(display)) return;
  // Each line end carries a carriage return besides the line feed, as a printer may move the paper
  // down without going back to the left margin.
  std::string report = "                    <<< TARGET LEAD VALUES >>>\n\n\n\n\r";
  report += format_text("Load: %s\n\n\r", shown_text(load.text.cartridge));
  report += whole_text("Muzzle Velocity:  %4.0f feet/sec\n\n\r", load.corrected_velocity);
  report += format_text("Target moving across line of sight at: %d miles/hour\n\n\r", speed);
  for (int range = first_range; range < range_end; range += range_step) {
    report += lead_at(load, speed, range) + "\n\r";
  }
  // The form feed ejects the page, so that whatever is printed next starts on a new sheet.
  report += "\f";
  print_report(display, report);
}

// The entry and lead screens run in a function of their own so that the body colours are set again
// whichever way it returns, Esc included.
void show_target_lead(Display& display, const LoadSlot& load) {
  run_target_lead(display, load);
  set_colours(display, colour_roles::body);
}
