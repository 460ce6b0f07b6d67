// The range card screen: the card of the load as it is now in a paged window, the
// keys beside it, and the small forms that change the card's settings.
#include "reports/range_card_screen.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>

#include "reports/card_file.h"
#include "reports/card_model.h"
#include "reports/card_truing.h"
#include "reports/range_card.h"
#include "screen/box_form.h"
#include "screen/colours.h"
#include "screen/help_page.h"
#include "screen/keys.h"
#include "screen/printer.h"
#include "screen/problem_message.h"
#include "screen/screen_kit.h"
#include "system/file_names.h"
#include "text/number_format.h"

namespace {
// The card is 60 columns wide and fills columns 2 to 61, which leaves column 62 free before the
// panel. Its 23 rows end just above the message row. Inside this namespace the constant card_rows
// hides the function of that name in range_card.h.
constexpr int card_column = 2, first_card_row = 1, card_rows = 23;
constexpr int panel_left = 63, panel_right = 77, panel_text_column = 65;
// From column 63 to 79 there is room for 17 characters.
constexpr int notes_row = 13, notes_width = 80 - panel_left;
constexpr int message_row = 24, hint_row = 25;
constexpr std::size_t message_room = 79;

struct PanelKey {
  const char* word;  // its first letter chooses it
};
// The order here is the order on the panel. The first letters must differ from one another and
// match those tested in show_range_card and change_for, since adding a word here only draws it.
constexpr PanelKey panel_keys[] = {{"Ranges"}, {"Click"}, {"Model"}, {"Print"}, {"True"}};

constexpr HelpLine card_help_lines[] = {
    {"R  -------", "The ranges of the card: from, to and every, in yards."},
    {"C  -------", "The click of the scope: 0.25 MOA, 1/8 MOA, 0.1 MIL..."},
    {"M  -------", "The model: classic, or point mass with its drag and inputs."},
    {"P  -------", "Print the card as it is shown."},
    {"T  -------", "True the velocity or coefficient to a shot seen at a range."},
    {"PgDn PgUp ", "Page the card; Down and Up a line, Home and End its ends."},
    {"Esc ------", "Return to the ballistics table."},
    {"", ""},
    {"", "The settings are kept for this bullet in RANGECARD.TXT,"},
    {"", "where kordax --card and --table find them too."},
};

const HelpPage card_help = {"RANGE CARD HELP SCREEN",
                            4,
                            16,
                            card_help_lines,
                            " Hit any key to return to the range card ",
                            25};

// What the screen holds while it is shown.
struct CardView {
  // The load and the book belong to the caller, so changes made through the view outlast the
  // screen.
  LoadSlot& load;
  CardBook& book;
  // A working copy of the settings: a change reaches the book only through keep_view_settings.
  CardChoice choice;
  std::vector<std::string> lines;
  // Counted from 0, and kept between 0 and last_first_line.
  int first_line = 0;
  std::string message;
  std::string model_problem;  // why the settings' drag table gives no model
};

// The furthest the card can scroll with its last line still on the bottom row: 30 lines give 7,
// and a card of 23 lines or fewer gives 0, so it does not scroll.
int last_first_line(const CardView& view) {
  return std::max(0, static_cast<int>(view.lines.size()) - card_rows);
}

void draw_panel(Display& display) {
  // Five keys put the bottom frame on row 11: the words take rows 2 to 6, row 7 stays blank and
  // the three fixed lines take rows 8 to 10. More keys move the box down towards the notes at row
  // 13.
  int bottom = 2 + static_cast<int>(std::size(panel_keys)) + 4;
  draw_box(display, {{1, panel_left}, {bottom, panel_right}}, colour_roles::box_frame);
  int row = 2;
  for (const PanelKey& key : panel_keys) {
    write_at(display, {row, panel_text_column}, key.word, colour_roles::menu_word);
    // Written over the first letter of the word just drawn, to give it its own colour; row moves
    // on only here, after both writes.
    write_at(display, {row++, panel_text_column}, std::string(1, key.word[0]),
             colour_roles::menu_letter);
  }
  write_at(display, {++row, panel_text_column}, "PgUp PgDn", colour_roles::menu_word);
  write_at(display, {++row, panel_text_column}, "F1 help", colour_roles::menu_word);
  write_at(display, {++row, panel_text_column}, "Esc return", colour_roles::menu_word);
}

// What the card is worked out with, in lines that fit beside it: the model and, for
// the point-mass one, whose coefficient it takes.
std::vector<std::string> model_notes(const CardView& view) {
  const CardSettings& s = view.choice.settings;
  if (s.model == CardModel::classic) return {"Model: classic"};
  const PointMassChoice& pm = s.point_mass;
  std::vector<std::string> notes = {"Model: point mass",
                                    ("Drag: " + pm.drag).substr(0, notes_width - 1)};
  // A drag table that gives no model is reported before the coefficient, since no card is worked
  // out with either coefficient then.
  if (!view.model_problem.empty()) {
    notes.insert(notes.end(), {"The drag table", "cannot be used."});
  } else if (pm.coefficient) {
    notes.insert(notes.end(),
                 {format_text("Coefficient %.3f", *pm.coefficient), "entered for this", "bullet."});
  } else {
    notes.insert(notes.end(), {"No coefficient", "entered for this", "bullet; the",
                               format_text("load's own, %.3f", view.load.ballistic_coefficient)});
  }
  return notes;
}

void draw_notes(Display& display, const CardView& view) {
  int row = notes_row;
  for (const std::string& line : model_notes(view)) {
    write_at(display, {row++, panel_left}, line, colour_roles::body);
  }
  int last = std::min(static_cast<int>(view.lines.size()), view.first_line + card_rows);
  write_at(display, {card_rows, panel_left},
           format_text("Lines %d-%d of %d", view.first_line + 1, last,
                       static_cast<int>(view.lines.size())),
           colour_roles::body);
}

void draw_card(Display& display, const CardView& view) {
  set_colours(display, colour_roles::body);
  clear_screen(display);
  for (int i = 0; i < card_rows; ++i) {
    std::size_t line = static_cast<std::size_t>(view.first_line + i);
    // A card shorter than the window leaves the remaining rows as clear_screen left them.
    if (line >= view.lines.size()) break;
    write_at(display, {first_card_row + i, card_column}, view.lines[line], colour_roles::body);
  }
  draw_panel(display);
  draw_notes(display, view);
  if (!view.message.empty()) {
    write_line(display, view.message.substr(0, message_room), message_row, LineAlignment::from_left,
               colour_roles::notice);
  }
  write_line(display, " Hit a highlighted letter to change or use the card, Esc to return",
             hint_row, LineAlignment::from_left, colour_roles::hint);
}

bool change_ranges(Display& display, CardSettings& settings) {
  const CardRanges& r = settings.ranges;
  std::vector<FormField> fields = {{"From (yards)", 4, std::to_string(r.from)},
                                   {"To (yards)", 4, std::to_string(r.to)},
                                   {"Every (yards)", 4, std::to_string(r.every)}};
  // The form works on a copy, so leaving it without accepting keeps the old ranges. Numbers from a
  // refused attempt may stay in the copy, but a later check reads all three fields again before it
  // can succeed.
  CardRanges taken = r;
  bool accepted = edit_form(display, "RANGES OF THE CARD", fields, [&](const auto& f) {
    int* ranges[] = {&taken.from, &taken.to, &taken.every};
    for (std::size_t i = 0; i < std::size(ranges); ++i) {
      std::optional<int> range = whole_number_in_text(f[i].text);
      if (!range) return FormProblem{static_cast<int>(i), "A whole number of yards, please"};
      *ranges[i] = *range;
    }
    // This check needs the three numbers together, so its problem is put on the first field.
    std::string why = ranges_problem(taken);
    return why.empty() ? FormProblem{} : FormProblem{0, why};
  });
  if (accepted) settings.ranges = taken;
  return accepted;
}

bool change_click(Display& display, CardSettings& settings) {
  std::vector<FormField> fields = {
      {"Click (0.25 MOA, 1/8 MOA, 0.1 MIL)", 12, click_text(settings.click)}};
  // Filled by the check inside the form. Reading it after acceptance relies on that check
  // reporting no problem only when click_size gave a value.
  std::optional<ClickSize> taken;
  bool accepted = edit_form(display, "CLICK OF THE SCOPE", fields, [&](const auto& f) {
    taken = click_size(f[0].text);
    if (taken) return FormProblem{};
    return FormProblem{0, "0.01 to 5 MOA or 0.001 to 1.5 MIL, such as 0.25 MOA"};
  });
  if (accepted) settings.click = *taken;
  return accepted;
}

// An unset value shows as a blank field, which take_optional turns back into an unset value.
std::string optional_field(const std::optional<double>& value) {
  return value ? format_text("%g", *value) : "";
}

// The model form's fields in order, and how each typed text is taken.
enum ModelField { model, drag, coefficient, humidity, twist, length, latitude, azimuth };

// Blank text clears the value and counts as success. Text that is no number, or a number the check
// refuses, leaves the value untouched and returns the problem for that field.
FormProblem take_optional(const std::string& text, std::optional<double>& value, int field,
                          bool (*sound)(double), const char* why) {
  if (text.empty()) {
    value.reset();
    return {};
  }
  std::optional<double> number = number_in_text(text);
  if (!number || !sound(*number)) return {field, why};
  value = number;
  return {};
}

// Takes the typed fields into s one after another and stops at the first problem, so s may be
// partly changed when a problem is returned. The caller passes a copy for that reason.
FormProblem take_model_fields(const std::vector<FormField>& f, CardSettings& s) {
  std::string model_text = lower_case(f[model].text);
  // Only the first letter counts, in either case, so "P" is enough for point-mass.
  if (model_text.starts_with("c")) {
    s.model = CardModel::classic;
  } else if (model_text.starts_with("p")) {
    s.model = CardModel::point_mass;
  } else {
    return {model, "The model is classic or point-mass"};
  }
  PointMassChoice& pm = s.point_mass;
  // The drag name is required for the classic model too, since the settings hold the point-mass
  // choice whichever model is in use.
  if (f[drag].text.empty()) return {drag, "G1, G7 or the name of a mach,cd file"};
  pm.drag = drag_named(f[drag].text);
  // Humidity is a plain number in the settings, not an optional one, so it is read into a
  // temporary and a blank becomes 0 further down.
  std::optional<double> typed_humidity;
  // One row for each optional field: where its text comes from, where the number goes, the check
  // and the words for a refusal. The lambdas capture nothing, which lets them convert to plain
  // function pointers.
  const struct {
    ModelField field;
    std::optional<double>* value;
    bool (*sound)(double);
    const char* why;
  } optional_fields[] = {
      {coefficient, &pm.coefficient,
       [](double v) { return model_input_sound(ModelInput::coefficient, v); },
       "A coefficient above 0; blank for the load's own"},
      {humidity, &typed_humidity,
       [](double v) { return model_input_sound(ModelInput::humidity, v); },
       "A humidity of 0 to 100 per cent"},
      {twist, &pm.twist, [](double v) { return model_input_sound(ModelInput::twist, v); },
       "Inches a turn, negative for a left-hand twist; blank for none"},
      {length, &pm.length, [](double v) { return model_input_sound(ModelInput::length, v); },
       "The bullet's length in inches"},
      {latitude, &pm.latitude, [](double v) { return model_input_sound(ModelInput::latitude, v); },
       "A latitude of -90 to 90 degrees; blank for no Coriolis drift"},
      {azimuth, &pm.azimuth, [](double v) { return model_input_sound(ModelInput::azimuth, v); },
       "An azimuth in degrees clockwise from north; blank for north"},
  };
  for (const auto& o : optional_fields) {
    FormProblem problem = take_optional(f[o.field].text, *o.value, o.field, o.sound, o.why);
    if (problem.field >= 0) return problem;
  }
  pm.humidity = typed_humidity.value_or(0);
  // Twist and length must be given together or both left blank. A twist of 10 without a length
  // puts the problem on the length field, the one still to be filled in.
  if (pm.length.has_value() != pm.twist.has_value()) {
    return {pm.twist ? length : twist, "The spin drift needs both twist and bullet length"};
  }
  // The reverse is allowed: a latitude may stand without an azimuth.
  if (pm.azimuth && !pm.latitude) return {latitude, "An azimuth needs the latitude"};
  return {};
}

bool change_model(Display& display, CardSettings& settings, const LoadSlot& load) {
  const PointMassChoice& pm = settings.point_mass;
  // The fields must stay in the order of ModelField, because take_model_fields finds them by those
  // numbers.
  std::vector<FormField> fields = {
      {"Model (classic or point-mass)", 10,
       settings.model == CardModel::classic ? "classic" : "point-mass"},
      {"Drag function (G1, G7 or a file)", 24, pm.drag},
      {"Its coefficient (blank: the load's)", 5, optional_field(pm.coefficient)},
      {"Relative humidity (%)", 5, format_text("%g", pm.humidity)},
      {"Twist (inches a turn, - left)", 5, optional_field(pm.twist)},
      {"Bullet length (inches)", 5, optional_field(pm.length)},
      {"Latitude (degrees, - south)", 6, optional_field(pm.latitude)},
      {"Azimuth of fire (degrees, blank 0)", 5, optional_field(pm.azimuth)},
  };
  CardSettings taken = settings;
  bool accepted = edit_form(display, "MODEL OF THE CARD", fields, [&](const auto& f) {
    // Every check starts again from the settings in force, so nothing taken in a refused attempt
    // is carried into the next one.
    taken = settings;
    FormProblem problem = take_model_fields(f, taken);
    if (problem.field >= 0) return problem;
    // The model is tried out while the form is still open, so a drag table that cannot be used is
    // reported at the drag field and can be corrected there.
    std::string drag_problem = model_of(taken, load).problem;
    return drag_problem.empty() ? FormProblem{} : FormProblem{drag, drag_problem};
  });
  if (accepted) settings = taken;
  return accepted;
}

void print_card(Display& display, const CardView& view) {
  if (!confirm_print(display)) return;
  // Prints all the lines of the card, not just the page in the window.
  print_report(display, printed_card(view.lines));
}

void keep_view_settings(Display& display, CardView& view) {
  // The file is read again and merged with the book before the new settings go in, so they are the
  // last thing put into the book before it is written.
  view.book = merged_book(read_card_file(), view.book);
  keep_settings(view.book, view.load, view.choice.settings);
  view.choice.own = true;
  // A failed write is shown, but the settings stay in the book and the view, so the screen goes on
  // using them.
  if (Result<> written = write_card_file(view.book); !written) {
    show_file_problem(display, "UNABLE TO SAVE RANGECARD.TXT", written.error());
  }
}

// The card of the settings as they are; a drag table that cannot be used gives none.
void show_card_of_settings(CardView& view) {
  CardModelReading reading = model_of(view.choice.settings, view.load);
  view.model_problem = reading.problem;
  if (!reading.problem.empty()) {
    // One line replaces the old card, so figures from earlier settings do not stay on the screen.
    view.lines = {"No card: the drag table cannot be used."};
    // A message already waiting, such as the notice from truing, is not overwritten; the notes
    // beside the card still tell of the drag table.
    if (view.message.empty()) view.message = reading.problem;
    return;
  }
  view.lines = card_lines(view.load, view.choice.settings, chosen_point_mass(reading));
}

// A page moves 22 lines, one less than the window, so the last line of one page is the first of
// the next. The clamp at the end holds the moves within the card: with 40 lines, page down from
// the top aims at 22 and stops at 17. A key with no meaning here changes nothing.
void page(CardView& view, uint16_t key) {
  int last = last_first_line(view);
  int& first = view.first_line;
  if (key == keys::page_down || key == keys::of_char(' ')) first += card_rows - 1;
  if (key == keys::page_up) first -= card_rows - 1;
  if (key == keys::down) ++first;
  if (key == keys::up) --first;
  if (key == keys::home) first = 0;
  if (key == keys::end) first = last;
  first = std::clamp(first, 0, last);
}

// Runs the change a key asks for; true when the settings changed.
bool change_for(Display& display, CardView& view, char key) {
  CardSettings& s = view.choice.settings;
  switch (key) {
    case 'r':
      return change_ranges(display, s);
    case 'c':
      return change_click(display, s);
    case 'm':
      return change_model(display, s, view.load);
    // False also covers letters that mean nothing here, and show_range_card then hands the key to
    // page.
    default:
      return false;
  }
}
}  // namespace

std::vector<std::string> card_lines(LoadSlot& load, const CardSettings& settings,
                                    const PointMassModel* model) {
  // The screen's card uses the default units. The last value of the model argument tells the
  // report whether the coefficient is the load's own, which is so when none was entered in the
  // settings.
  std::string text = range_card_report(
      load, ReportUnits{}, settings.ranges, settings.click, OutputForm::text,
      {model, settings.point_mass.drag, !settings.point_mass.coefficient.has_value()});
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Blank lines within the text are kept, but the newline at its end adds no empty line:
  // "a\n\nb\n" gives "a", "" and "b".
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string printed_card(const std::vector<std::string>& lines) {
  std::string report;
  for (const std::string& line : lines) report += line + "\n\r";
  // The form feed ejects the page after the card.
  return report + "\f";
}

// Each pass works out the card, draws it, waits for one key and acts on it, until Esc. A change is
// therefore seen on the next pass without any redrawing of its own.
void show_range_card(Display& display, LoadSlot& load, CardBook& book) {
  CardView view{load, book, settings_for(book, load), {}, 0, {}, {}};
  for (;;) {
    show_card_of_settings(view);
    // New settings can make the card shorter than the place it was scrolled to.
    view.first_line = std::clamp(view.first_line, 0, last_first_line(view));
    draw_card(display, view);
    // Keys typed before the card was drawn are dropped, so they cannot act on a card not yet seen.
    flush_keyboard(display);
    uint16_t key = read_key(display);
    if (key == keys::esc) break;
    // Cleared after the key is read and before it acts: a message stays up until the next key, and
    // the one set by that key survives to the next drawing.
    view.message.clear();
    // The low byte is compared in lower case, so R and r do the same.
    char letter = static_cast<char>(std::tolower(key & 0xFF));
    if (key == keys::f1) {
      show_help(display, card_help);
    } else if (letter == 'p') {
      print_card(display, view);
    } else if (letter == 't') {
      TruingOutcome truing = true_from_card(display, load, view.choice.settings);
      view.message = truing.notice;
      // Settings are saved only when truing changed them; its notice is shown in either case.
      if (truing.settings_changed) keep_view_settings(display, view);
    } else if (change_for(display, view, letter)) {
      keep_view_settings(display, view);
    } else {
      page(view, key);
    }
  }
  set_colours(display, colour_roles::body);
  clear_screen(display);
}
