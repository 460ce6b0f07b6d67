// The range card's settings (ranges, click, model and its inputs), kept for each
// bullet they were entered for, and their text form of one setting a line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/load_state.h"
#include "reports/range_card.h"

enum class CardModel { classic, point_mass };

// What the point-mass model takes beyond the load; an input left out is not used.
struct PointMassChoice {
  std::string drag = "g7";            // "g1", "g7" or the name of a mach,cd file
  std::optional<double> coefficient;  // for that drag function; none: the load's own
  double humidity = 0;                // percent
  std::optional<double> twist;        // inches a turn, negative for a left-hand twist
  std::optional<double> length;       // the bullet's, in inches, for the spin drift
  std::optional<double> latitude;     // degrees, for the Coriolis drift with the azimuth
  std::optional<double> azimuth;      // degrees of fire from north
};

// The point-mass inputs that are numbers, and whether a value is one the model takes:
// the same for the settings file, the command line and the card's form.
enum class ModelInput { coefficient, humidity, twist, length, latitude, azimuth };
bool model_input_sound(ModelInput input, double value);

struct CardSettings {
  CardRanges ranges{100, 1000, 100};
  ClickSize click{0.25, false};
  CardModel model = CardModel::classic;
  PointMassChoice point_mass;
};

// The bullet a load shoots, as the card book knows it: weight, diameter and cartridge.
std::string bullet_key(const LoadSlot& load);

struct CardEntry {
  std::string bullet;
  CardSettings settings;
};

// The settings of every bullet a card was made for, the most recently kept last.
struct CardBook {
  std::vector<CardEntry> entries;
};

struct CardChoice {
  CardSettings settings;
  // The bullet's own settings; otherwise the last card's, without what belongs to
  // its bullet (coefficient, and twist and length for the spin drift).
  bool own;
};

CardChoice settings_for(const CardBook& book, const LoadSlot& load);
// Keeps the settings as the load's bullet's, the most recent.
void keep_settings(CardBook& book, const LoadSlot& load, const CardSettings& settings);
// The book another run may have saved meanwhile, with the bullets only this run holds
// added after its own: a save then loses neither run's settings.
CardBook merged_book(const CardBook& saved, const CardBook& held);

// The drag a text names: "g1" or "g7" for those functions in either case, any other
// text a drag file's name as typed.
std::string drag_named(std::string_view text);

// "0.25moa", "1/4 MOA", "0.1mil", "0.1 mrad": a click a scope has, or none.
std::optional<ClickSize> click_size(const std::string& text);
// "6.2mil", "21.5 MOA", "-1mrad": an angle (a come-up dialled) in radians, or none.
std::optional<double> angle_in_radians(const std::string& text);
// The reason the ranges make no card, or empty when they do.
std::string ranges_problem(const CardRanges& ranges);

std::string card_book_text(const CardBook& book);
// The book a text holds; a line it cannot take is passed over, leaving that setting
// as it was.
CardBook card_book_from_text(std::string_view text);
