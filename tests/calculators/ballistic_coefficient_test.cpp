// The coefficient estimate: form factors at their boundaries, the worked .308 bullet,
// the text an adopted estimate takes, and the screen's refusal and adoption.
#include "calculators/ballistic_coefficient.h"

#include <gtest/gtest.h>

#include "engine/engine_loads.h"
#include "screen/keys.h"
#include "support/recorded_screen.h"
#include "support/test_folder.h"

namespace {

// Checks the ballistic coefficient estimate from the inside out: the bare number, the form
// factors, the text made from the number, then the screen that offers it. The screen tests queue
// their keys first, because show_ballistic_coefficient reads them while it runs, and afterwards
// compare the display and current_load with what is expected. That load is shared, so the fixture
// prepares it afresh before each screen test.
TEST(CoefficientEstimate, SpitzerBoatTail308) {
  // Sectional density 150 / 7000 / 0.308^2 = 0.2259 over the form factor 0.54.
  EXPECT_NEAR(estimated_coefficient(1, 0.308, 150), 0.4184, 0.0001);
}

TEST(CoefficientEstimate, FormFactorBoundaries) {
  struct Case {
    int type;
    double diameter;
    double weight;
    double factor;
  };
  // Rows straddle the limits: for type 2 both 0.25 and 0.31 still take 0.575, while 0.249 and
  // 0.311 take 0.625; types 9 and 11 change at a weight of 150.
  const Case cases[] = {
      {2, 0.25, 100, 0.575},  {2, 0.31, 100, 0.575}, {2, 0.311, 100, 0.625},
      {2, 0.249, 100, 0.625}, {3, 0.284, 100, 0.51}, {3, 0.2841, 100, 0.55},
      {3, 0.224, 100, 0.625}, {9, 0.357, 149, 1.1},  {9, 0.357, 150, 0.8},
      {11, 0.357, 149, 1.15}, {11, 0.357, 150, 0.9}, {1, 0.249, 100, 0.6},
      {-3, 0.308, 150, 0.54}, {10, 0.4, 200, 1.2},   {5, 0.274, 100, 0.65},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(form_factor(c.type, c.diameter, c.weight), c.factor)
        << "type " << c.type << " diameter " << c.diameter << " weight " << c.weight;
  }
}

TEST(CoefficientEstimate, FieldText) {
  struct Case {
    double coefficient;
    const char* text;
  };
  // At most three digits are kept and trailing zeros dropped, so 0.4999 rounds to .500 and gives
  // .5. A value that rounds to nothing, is not positive or would need four digits, as 999.6 does,
  // gives an empty text.
  const Case cases[] = {
      {0.4186, ".419"}, {0.5, ".5"}, {0.4999, ".5"},   {1.234, "1.23"},
      {12.34, "12.3"},  {2.0, "2"},  {0.0456, ".046"}, {0.0999, ".1"},
      {0.00049, ""},    {0, ""},     {-0.4, ""},       {999.6, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(coefficient_text(c.coefficient), c.text) << c.coefficient;
  EXPECT_EQ(coefficient_text(estimated_coefficient(1, 0, 150)), "");
}

class CoefficientScreen : public ScreenTest {
 protected:
  void SetUp() override { prepare_load(current_load, sample_texts); }
};

TEST_F(CoefficientScreen, AcceptingSetsNumberAndText) {
  keyboard.type({keys::enter, keys::of_char('y')});
  show_ballistic_coefficient(display, current_load);
  EXPECT_EQ(text_on(display.screen, 11, 13, 56),
            " Program calculates 0.418 as the ballistic coefficient. ");
  // The load keeps the unrounded number, about 0.41831; only its text is shortened to .418.
  EXPECT_EQ(current_load.ballistic_coefficient, estimated_coefficient(1, 0.308, 150));
  EXPECT_STREQ(current_load.text.ballistic_coefficient, ".418");
}

TEST_F(CoefficientScreen, DecliningKeepsTheLoad) {
  // The text now differs from the number 0.418 read from the sample, so a change to either one
  // would show.
  set_field_text(current_load.text.ballistic_coefficient, 5, ".500");
  keyboard.type({keys::of_char('6'), keys::enter, keys::of_char('n')});
  show_ballistic_coefficient(display, current_load);
  EXPECT_STREQ(current_load.text.ballistic_coefficient, ".500");
  EXPECT_EQ(current_load.ballistic_coefficient, 0.418);
}

TEST_F(CoefficientScreen, TypeOutsideTheListIsRefused) {
  // 12 is refused, Esc in the re-entry only ends it, 0 is refused, 7 is taken.
  keyboard.type({keys::of_char('1'), keys::of_char('2'), keys::enter, keys::esc});
  // The space blanks the 2 left from 12, since typing overwrites the field; without it the entry
  // would read 02.
  keyboard.type_text("0 ");
  keyboard.type(keys::enter);
  keyboard.type_text("7 ");
  keyboard.type(keys::enter);
  keyboard.type(keys::of_char('y'));
  show_ballistic_coefficient(display, current_load);
  EXPECT_TRUE(keyboard.was_shown(9, 45, "ERROR"));
  EXPECT_EQ(text_on(display.screen, 9, 45, 5), "     ");
  EXPECT_EQ(current_load.ballistic_coefficient, estimated_coefficient(7, 0.308, 150));
  EXPECT_EQ(keyboard.keys_left(), 0u);
}

TEST_F(CoefficientScreen, NoDiameterGivesNoEstimateToAdopt) {
  // Only the text changes while the parsed diameter stays .308, so the refusal shows that the
  // screen works from the text.
  set_field_text(current_load.text.bullet_diameter, 5, "0   ");
  keyboard.type({keys::enter, keys::of_char('y')});
  show_ballistic_coefficient(display, current_load);
  EXPECT_EQ(text_on(display.screen, 24, 24, 33), "  <<  Hit any key to return  >>  ");
  EXPECT_EQ(screen_row_text(display.screen, 11).find("inf"), std::string::npos);
  EXPECT_STREQ(current_load.text.ballistic_coefficient, ".418");
}

TEST_F(CoefficientScreen, EstimateTooWideForTheRowShowsDashes) {
  // 9e9 / 7000 / (1e-9)^2 is about 1.3e24 before the form factor: finite, but far wider than the
  // five places in the row.
  set_field_text(current_load.text.bullet_weight, 4, "9e9");
  set_field_text(current_load.text.bullet_diameter, 5, "1e-9");
  keyboard.type({keys::enter, keys::enter});
  show_ballistic_coefficient(display, current_load);
  EXPECT_EQ(text_on(display.screen, 11, 13, 56),
            " Program calculates ----- as the ballistic coefficient. ");
  EXPECT_EQ(text_on(display.screen, 12, 1, 4), " ───");  // the rule under it, not written over
}

}  // namespace
