// The entry of the powder charge calculator: the introduction and its menu, the
// help page, and the weights-and-measures sheets printed for the loading bench.
#include "calculators/charge_menu.h"

#include <optional>

#include "calculators/powder_charge_calculator.h"
#include "screen/colours.h"
#include "screen/help_page.h"
#include "screen/keys.h"
#include "screen/printer.h"
#include "screen/screen_kit.h"

// Offers the powder charge calculator's menu and prints blank measurement sheets for it.
// run_charge_calculator draws the menu and reads keys until one matches: printing forms, going to
// the input screen, or printing one form and then going there each end the menu when done, while
// F1 shows help and comes back. Both printing choices pass through wait_for_printer and
// print_sheets, which repeats this sheet text once per form and sends it as a single report. Esc
// at a printing prompt gives up the whole choice rather than returning to the menu.
const std::string weights_and_measures_sheet =
    "\n\r"
    "                  <<< WEIGHTS AND MEASURES SHEET >>>\n\n\n\n\r"
    "Make sure all of your measurements are to 3 decimal places and your\n\r"
    "weights are to the nearest 1/10th of a grain.n\n\n\n\r"
    "Enter weight of an empty case (with spent primer):      ___________ grains.\n\n\r"
    "Enter weight of a water filled case:                    ___________ grains.\n\n\r"
    "Enter measured weight of a bullet:                      ___________ grains.\n\n\r"
    "Enter the length of the bullet:                         ___________ inches.\n\n\r"
    "Enter the diameter of the bullet:                       ___________ inches.\n\n\r"
    "Enter the length of the case:                           ___________ inches.\n\n\r"
    "Enter the overall length of a complete cartridge:       ___________ inches.\n\n\r"
    "Enter the height of the boat-tail:  (see Note 1)        ___________ inches.\n\n\r"
    "Enter the diameter of the boat-tail:  (see Note 1)      ___________ inches.\n\n\r"
    "Enter the barrel length:                                ___________ inches.\n\n\n\n\n\n\n\r"
    "NOTE 1 - Boat-tail bullets...\n\n\n\r"
    "If the bullet you are using is of a boat-tail design, you must make two\n\r"
    "measurements at the base of the bullet in order to more accurately\n\r"
    "calculate case volume. The first of these is the HEIGHT OF THE BOAT-TAIL\n\r"
    "which is the distance from the base of the bullet to the top of the\n\r"
    "boat-tail. The second is the DIAMETER OF THE BOAT-TAIL which is just the\n\r"
    "diameter of the base of the bullet. Leave these as .000 if the bullet is\n\r"
    "not of a boat-tail design." +
    std::string(23, '\n') + "\r";

namespace {

constexpr HelpLine charge_help_lines[] = {
    {"P  ----------", "Print any number of forms then return to KORDAX II."},
    {"I  ----------", "Go directly to the Information Input screen."},
    {"O  ----------", "Print one form then input information."},
    {"X/ESC -------", "Exit the Charge Calculator"},
};
const HelpPage charge_help = {"CHARGE CALCULATOR HELP SCREEN",
                              5,
                              20,
                              charge_help_lines,
                              " Hit any key to return to charge calculator",
                              25};

// Each line after the first starts with its own line feed, so the pieces must be written in order
// with nothing between them. Starting at row 7, they fill rows 7 to 14.
const char* const introduction[] = {
    "     This  load calculator  is an implementation  of the old POWLEY charge",
    "\n     calculator.  It asks you to  do some weighing and measuring  in order",
    "\n     to determine a starting  load of one of the IMR canister powders. You",
    "\n     will require a re-loading scale, some accurate calipers and two empty",
    "\n     cases. Leave the spent  primers in the cases as you will have to fill",
    "\n     one of them  with water to the  top of the neck. The program needs to",
    "\n     find out the weight of water that the case will hold. This is done by",
    "\n     weighing both an empty and a water filled case.",
};

// The two leading line feeds end the introduction and leave row 15 blank; the text then takes rows
// 16 to 18, clear of the box that starts at row 20.
const char* const caution[] = {
    "\n\n     The loads calculated by KORDAX II are  consistently 5 to 10% below",
    "\n     published maximums, but because of  chamber and bore variations it is",
    "\n     recommended that you start an additional 5% low and work up!",
};

struct HotLetter {
  const char* letter;
  int column;
};

// Columns of the letters within the menu line, which starts at column 8: three blanks put the P of
// Print at 11. Exit starts at 64 and its marked letter is the second one, hence 65 and a small x.
// Rewording the menu line means recounting these.
constexpr HotLetter hot_letters[] = {{"P", 11}, {"I", 24}, {"O", 43}, {"x", 65}};

constexpr int form_count_row = 5, form_count_column = 30, form_count_chars = 4;
// Column 30 plus 4 answer cells plus 2 gives 36, which leaves two blanks between the answer and
// the error word.
constexpr int form_count_error_column = form_count_column + form_count_chars + 2;

void draw_menu_screen(Display& display) {
  set_background_of(display, colour_roles::body);
  clear_screen(display);
  draw_framed_lines(display, 2, {"CALCULATE POWDER CHARGE"});
  // Discards keys pressed before the menu appeared, so they cannot choose an entry; this also
  // covers the redraw after help.
  flush_keyboard(display);
  set_text_position(display, {7, 1});
  set_colours(display, colour_roles::highlight);
  for (const char* line : introduction) write_text(display, line);
  set_colours(display, colour_roles::body);
  for (const char* line : caution) write_text(display, line);
  draw_box(display, {{20, 3}, {22, 76}}, colour_roles::box_frame);
  set_text_position(display, {21, 8});
  set_colours(display, colour_roles::dark_text);
  write_text(display, "   Print forms, Input information, One form then input, Exit");
  set_colours(display, colour_roles::caption);
  // The letters are written a second time over the finished line, only to change their colours, so
  // this must follow the menu text.
  for (const HotLetter& hot : hot_letters) {
    set_text_position(display, {21, hot.column});
    write_text(display, hot.letter);
  }
  set_colours(display, colour_roles::body);
}

// Asks until the answer is a whole number of at least 1; nothing when Esc leaves.
std::optional<int> read_form_count(Display& display) {
  clear_screen(display);
  set_text_position(display, {form_count_row, 2});
  set_colours(display, colour_roles::body);
  write_text(display, "How many forms do you need?");
  // Done once, before the loop, so that a retry does not discard what is typed after a refusal.
  flush_keyboard_but_paste(display);
  for (;;) {
    set_text_position(display, {form_count_row, form_count_column});
    TypedWholeNumber count = read_typed_whole_number_or_esc(display, form_count_chars);
    if (count.escaped) return std::nullopt;
    // Text that is not a number, 0 and negative counts fall through to the error and are asked for
    // again. The caller can therefore rely on at least one form.
    if (count.is_number && count.value >= 1) {
      set_text_position(display, {form_count_row, form_count_error_column});
      // Five blanks cover the word ERROR left by an earlier refused answer; after a good first
      // answer they change nothing.
      write_text(display, "     ");
      return static_cast<int>(count.value);
    }
    set_text_position(display, {form_count_row, form_count_column});
    // Blanks the refused answer, so that its characters do not linger beside a shorter new one.
    write_text(display, std::string(form_count_chars, ' '));
    set_text_position(display, {form_count_row, form_count_error_column});
    set_colours(display, colour_roles::field_mark);
    write_text(display, "ERROR");
    // Put back before the loop repeats, so the error colours do not carry over to the next answer.
    set_colours(display, colour_roles::body);
  }
}

// The wait before printing; false when Esc gave up.
bool wait_for_printer(Display& display) {
  for (;;) {
    set_text_position(display, {12, 10});
    set_colours(display, colour_roles::body);
    write_text(display, "Setup Printer then hit any key to print.....");
    // Keys left from the previous prompt or an earlier round are dropped, so printing needs a
    // fresh key each time.
    flush_keyboard(display);
    if (read_key(display) == keys::esc) return false;
    // The printer is checked only after a key, which gives the user time to set it up. If it is
    // not ready, the message is shown and the wait starts over, with Esc still able to leave.
    if (printer_ready()) return true;
    set_text_position(display, {24, 50});
    set_colours(display, colour_roles::field_mark);
    write_text(display, "PRINTER NOT READY");
  }
}

// The sheets go to the printer as one report; the screen counts them off.
void print_sheets(Display& display, int form_count) {
  clear_screen(display);
  set_text_position(display, {13, 30});
  set_colours(display, colour_roles::highlight);
  write_text(display, "PRINTING...Stand By!");
  std::string report;
  for (int form = 1; form <= form_count; ++form) {
    set_text_position(display, {4, 2});
    write_format(display, "Total forms requested:      %d", form_count);
    set_text_position(display, {5, 2});
    write_format(display, "Printing form number:       %d", form);
    // The sheet's text has 43 line feeds and its padding adds 23, so each copy advances 66 lines
    // and the next one starts at the top of a 66-line page.
    report += weights_and_measures_sheet;
  }
  // Sent once after the loop, so the numbers counted on the screen follow the building of the
  // report, not the paper.
  print_report(display, report);
}

void print_forms(Display& display) {
  std::optional<int> form_count = read_form_count(display);
  // Esc at the count leaves the optional empty, and the && then skips the printer prompt as well.
  if (form_count && wait_for_printer(display)) print_sheets(display, *form_count);
}

void print_one_form_then_input(Display& display) {
  // wait_for_printer does not clear the screen itself; on the other path read_form_count has
  // already done so.
  clear_screen(display);
  // Esc here skips the input screen too, not just the printing.
  if (!wait_for_printer(display)) return;
  print_sheets(display, 1);
  calculate_powder_charge(display);
}

// Expects a capital letter and matches both cases by adding 32: 'P' is 80 and 'p' is 112. Only the
// key's low byte is compared.
bool is_key(uint16_t key, char letter) {
  int c = key & 0xFF;
  return c == letter || c == letter + ('a' - 'A');
}
}  // namespace

void run_charge_calculator(Display& display) {
  draw_menu_screen(display);
  for (;;) {
    uint16_t key = read_key(display);
    if (is_key(key, 'P')) {
      print_forms(display);
      break;
    }
    if (is_key(key, 'I')) {
      calculate_powder_charge(display);
      break;
    }
    if (is_key(key, 'O')) {
      print_one_form_then_input(display);
      break;
    }
    if (is_key(key, 'X') || key == keys::esc) break;
    // The one choice that stays in the loop. The help page has replaced the screen, so the whole
    // menu is drawn again; keys without a meaning are ignored.
    if (key == keys::f1) {
      show_help(display, charge_help);
      draw_menu_screen(display);
    }
  }
  set_colours(display, colour_roles::body);
}
