// Coefficient: the estimate from weight, diameter and bullet type, and its adoption
// as the working load's ballistic coefficient.
#include "calculators/ballistic_coefficient.h"

#include <cmath>

#include "engine/load_state.h"
#include "engine/readings.h"
#include "engine/units.h"
#include "screen/checked_field.h"
#include "screen/colours.h"
#include "screen/keys.h"
#include "screen/screen_kit.h"
#include "text/code_page_437.h"
#include "text/fitted_text.h"

namespace {

// The numbers shown here are the ones form_factor switches on and type_refused bounds, so a new
// type has to be added in all three. The six lines fill rows 15 to 20, just inside the box drawn
// from row 14 to 21.
const char* const type_list[] = {
    " <1> Spitzer Boat Tail     <7> Flat Nose",
    " <2> Nosler Partition      <8> Semi Wad-cutter",
    " <3> Spitzer Flat Base     <9> Round Nose (Pistol)",
    " <4> Semi-Spitzer          <10> Flat Nose (Pistol)",
    " <5> Hollow-point          <11> Hollow Point (Pistol)",
    " <6> Round Nose",
};

bool type_refused(const char* text) {
  int16_t type = whole_reading(text);
  return type > 11 || type == 0;
}

// The two cells at column 36 cover the "1" that draw_form writes there. The cell count must stay
// one less than the size of type_text in run_ballistic_coefficient, which also needs its
// terminator.
constexpr CheckedField type_field{.row = 9,
                                  .marker = "->",
                                  .marker_column = 30,
                                  .marker_colours = colour_roles::field_mark,
                                  .blank_column = 36,
                                  .blank_width = 2,
                                  .field_colours = colour_roles::plain,
                                  .field_column = 36,
                                  .cells = 2,
                                  .error_text = "ERROR",
                                  .error_column = 45,
                                  .marker_erased_before_refusal = true,
                                  .accepted_colours = std::nullopt,
                                  .refused = type_refused};

void draw_form(Display& display, const LoadImage& text) {
  clear_screen(display);
  draw_framed_lines(display, 2, {"BALLISTIC COEFFICIENT CALCULATOR"});
  set_colours(display, colour_roles::body);
  set_text_position(display, {7, 1});
  write_text(display, "    Cartridge Name:");
  set_text_position(display, {7, 36});
  write_text(display, shown_text(text.cartridge));
  set_text_position(display, {8, 1});
  write_text(display, "    Bullet Weight:                      grains");
  set_text_position(display, {8, 36});
  write_text(display, shown_text(text.bullet_weight));
  set_text_position(display, {9, 1});
  write_text(display, "    Enter bullet type:             1\n");
  set_text_position(display, {12, 1});
  set_colours(display, colour_roles::highlight);
  write_text(display, rule_line);
  set_text_position(display, {13, 28});
  set_colours(display, colour_roles::caption);
  write_text(display, "Bullet Type Selection");
  draw_box(display, {{14, 10}, {21, 68}}, colour_roles::box_frame);
  set_colours(display, colour_roles::box_note);
  write_lines(display, {15, 13}, type_list);
  set_background_of(display, colour_roles::body);
}

constexpr int result_column = 13;

void write_result(Display& display, const std::string& line) {
  write_at(display, {11, result_column}, line, colour_roles::box_text);
  set_background_of(display, colour_roles::body);
}

// Only Y or y accepts; any other key counts as No. The letters are written a second time over the
// labels to give them their own colour: "<<Yes>>" starts at column 54, so its Y lies at 56.
bool user_accepts(Display& display) {
  write_at(display, {24, 3}, "Use the calculated ballistic coef in the program!",
           colour_roles::box_text);
  write_at(display, {24, 54}, "<<Yes>>", colour_roles::key_choice);
  write_at(display, {24, 63}, "<<No>>", colour_roles::key_choice);
  write_at(display, {24, 56}, "Y", colour_roles::key_letter);
  write_at(display, {24, 65}, "N", colour_roles::key_letter);
  set_colours(display, colour_roles::caption);
  // Drops keys typed before the question appeared, so that none of them answers it.
  flush_keyboard(display);
  char answer = static_cast<char>(read_key(display) & 0xFF);
  return answer == 'Y' || answer == 'y';
}

// Number and text are set together, so the load's coefficient and the field shown for it agree.
void adopt(LoadSlot& load, double coefficient, const std::string& text) {
  load.ballistic_coefficient = coefficient;
  set_field_text(load.text.ballistic_coefficient, sizeof load.text.ballistic_coefficient,
                 text.c_str());
}

// The estimate shown and, when the field can hold it, offered for adoption; an
// estimate that cannot be a coefficient (no diameter, zero weight) is only reported.
void offer_estimate(Display& display, LoadSlot& load, double coefficient) {
  if (std::isfinite(coefficient)) {
    write_result(display, fitted_text(line_cells - result_column + 1,
                                      " Program calculates %4.3f as the ballistic coefficient. ",
                                      coefficient));
  } else {
    write_result(display, " Program needs a bullet diameter to estimate a coefficient. ");
  }
  // An empty text means the estimate can't be stored: the screen then waits for a key and leaves
  // the load as it was.
  std::string text = coefficient_text(coefficient);
  if (text.empty()) {
    show_return_banner(display);
    flush_keyboard(display);
    read_key(display);
    return;
  }
  if (!user_accepts(display)) return;
  // Below 0.1 the field holds only three decimals; the load then takes what it stores.
  adopt(load, coefficient < 0.1 ? decimal_reading(text.c_str()) : coefficient, text);
}

// Works from the weight and diameter as the load's text fields hold them. Leaving the type field
// without an accepted entry ends the screen before anything is estimated or changed.
void run_ballistic_coefficient(Display& display, LoadSlot& load) {
  char type_text[3] = "1";
  const LoadImage& text = load.text;
  draw_form(display, text);
  flush_keyboard_but_paste(display);
  char* const buffers[] = {type_text};
  if (!enter_checked_fields(display, {&type_field, 1}, buffers)) return;
  offer_estimate(
      display, load,
      estimated_coefficient(whole_reading(type_text), field_decimal(text.bullet_diameter),
                            field_decimal(text.bullet_weight)));
}

// Saves a cell in the narrow field: "0.45" becomes ".45", while "0" and "10.5" stay as they are.
std::string without_leading_zero(std::string text) {
  if (text.size() > 1 && text[0] == '0' && text[1] == '.') text.erase(0, 1);
  return text;
}

std::string without_trailing_zeros(std::string text) {
  // Without a point the zeros are part of the number, as in "100". With one, the loop below stops
  // at the point at the latest, so it can't run off an empty string.
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}
}  // namespace

// The divisor for the sectional density: a larger factor gives a lower coefficient. Type 1 and any
// number without a case take the default, and no factor is zero.
double form_factor(int type, double diameter, double weight) {
  switch (type) {
    case 2:
      return diameter >= 0.25 && diameter <= 0.31 ? 0.575 : 0.625;
    case 3:
      if (diameter < 0.24) return 0.625;
      // An exact comparison: 0.284 gets 0.51, but 0.2841 gets 0.55.
      return diameter == 0.284 ? 0.51 : 0.55;
    case 4:
      return 0.6;
    case 5:
      return diameter < 0.275 ? 0.65 : 0.6;
    case 6:
      return 1.1;
    case 7:
      return 1.4;
    case 8:
      return 1.3;
    case 9:
      return weight < 150 ? 1.1 : 0.8;
    case 10:
      return diameter < 0.4 ? 0.95 : 1.2;
    case 11:
      return weight < 150 ? 1.15 : 0.9;
    default:
      return diameter < 0.25 ? 0.6 : 0.54;
  }
}

// With a sectional density of 0.226, type 1 at .308 diameter gives 0.226 / 0.54, about 0.419, and
// type 6 gives 0.226 / 1.1, about 0.205.
double estimated_coefficient(int type, double diameter, double weight) {
  return sectional_density(weight, diameter) / form_factor(type, diameter, weight);
}

// Returns the coefficient as the load's field can hold it, or an empty string when it is not
// finite, not positive, too long or would read back as zero.
std::string coefficient_text(double coefficient) {
  constexpr std::size_t field_chars = sizeof(LoadImage::ballistic_coefficient) - 1;
  if (!std::isfinite(coefficient) || coefficient <= 0) return {};
  std::string text = without_leading_zero(format_text("%.3g", coefficient));
  // Three significant digits can be too long for the field, either through zeros after the point
  // or through an exponent. In a field of four characters, 0.0873 gives ".0873" and falls back to
  // ".087"; 1234 gives "1.23e+03" and falls back to "1234".
  if (text.size() > field_chars) {
    text = without_trailing_zeros(without_leading_zero(format_text("%.3f", coefficient)));
  }
  // The fallback can round a tiny value away: 0.0004 becomes ".000", which loses its zeros and
  // point and is refused.
  if (text.size() > field_chars || decimal_reading(text.c_str()) <= 0) return {};
  return text;
}

// The screen has several early returns that leave different colours set, so the body text colour
// is put back here, after whichever one was taken.
void show_ballistic_coefficient(Display& display, LoadSlot& load) {
  run_ballistic_coefficient(display, load);
  set_text_colour_of(display, colour_roles::body);
}
