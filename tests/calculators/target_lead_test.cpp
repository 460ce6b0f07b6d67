// Target lead: feet and inches with their filler, the coefficient chosen by the
// velocity as typed, the ten lines on screen and the printed report.
#include "calculators/target_lead.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/engine_loads.h"
#include "screen/keys.h"
#include "screen/text_screen.h"
#include "support/recorded_screen.h"
#include "support/test_folder.h"

namespace {

// Checks the lead from its arithmetic to the printed sheet. The first two tests pin the wording of
// lead_line and the value of lead_feet; the screen tests can then build their expected rows from
// those two functions. They queue the target speed and the closing keys before calling
// show_target_lead on current_load, which must be prepared beforehand.
TEST(TargetLead, FeetInchesAndFiller) {
  struct Case {
    double lead;
    int range;
    const char* line;
  };
  const Case cases[] = {
      {0, 50, "  Lead target   0' 0\"    at   50  yards  "},
      {9.99, 100, "  Lead target   9' 11\"   at  100  yards  "},
      {10.5, 100, "  Lead target   10' 6\"   at  100  yards  "},
      {12.95, 500, "  Lead target   12' 11\"  at  500  yards  "},
      {NAN, 100, "  Lead target   ----     at  100  yards  "},
      // The longest lead that keeps clear of the load's description beside it.
      {999.9, 500, "  Lead target   999' 10\"  at  500  yards  "},
      {1000, 500, "  Lead target   ----     at  500  yards  "},
  };
  for (const Case& c : cases) EXPECT_EQ(lead_line(c.lead, c.range), c.line) << c.lead;
}

class TargetLeadLoad : public EngineTest {};

TEST_F(TargetLeadLoad, SlowCoefficientFollowsTheVelocityAsTyped) {
  // Typed 2600 from a barrel 2 inches longer than the manual's: 2640 ft/s corrected.
  LoadTexts texts = sample_texts;
  texts[0] = "26";
  texts[10] = "2600";
  prepare_load(current_load, texts);
  // Without this the test would prove nothing: the typed and the corrected velocity must fall on
  // different sides of 2600.
  ASSERT_GT(current_load.corrected_velocity, 2600);
  double k = 0.0001254 / current_load.corrected_bc;
  // Time of flight over 300 yards, with 3 turning yards into feet. Multiplying by 20 x 1.467, the
  // target's speed in feet per second, gives the lead.
  double time = (std::exp(3 * k * 300) - 1) / (k * current_load.corrected_velocity);
  EXPECT_NEAR(lead_feet(current_load, 20, 300), time * 20 * 1.467, 1e-9);
}

class TargetLeadScreen : public ScreenTest {
 protected:
  void SetUp() override { prepare_load(current_load, sample_texts); }
};

TEST_F(TargetLeadScreen, TenLinesFrom50To500Yards) {
  keyboard.type({keys::of_char('1'), keys::of_char('5'), keys::enter, keys::enter});
  show_target_lead(display, current_load);
  EXPECT_EQ(text_on(display.screen, 7, 40, 2), "15");
  for (int row = 10; row <= 19; ++row) {
    // Row 10 is 50 yards and row 19 is 500.
    int range = 50 * (row - 9);
    EXPECT_EQ(text_on(display.screen, row, 5, 41),
              lead_line(lead_feet(current_load, 15, range), range));
  }
  EXPECT_EQ(text_on(display.screen, 20, 5, 5), "─────");
  EXPECT_EQ(text_on(display.screen, 15, 47, 14), "MV 2800  f/sec");
}

TEST_F(TargetLeadScreen, PrintsTheLeads) {
  TemporaryFolder folder;
  setenv("KORDAX_PRINTER", "leads.prn", 1);
  // Enter straight away takes the speed as 0, so every lead on the sheet is 0' 0".
  keyboard.type({keys::enter, keys::of_char('p'), keys::enter});
  show_target_lead(display, current_load);
  unsetenv("KORDAX_PRINTER");
  std::string expected =
      "                    <<< TARGET LEAD VALUES >>>\n\n\n\n\r"
      "Load: .308 Winchester              \n\n\r"
      "Muzzle Velocity:  2800 feet/sec\n\n\r"
      "Target moving across line of sight at: 0 miles/hour\n\n\r"
      "  Lead target   0' 0\"    at   50  yards  \n\r";
  // The 50-yard line is written out above because its range takes an extra blank; from 100 on all
  // have three digits.
  for (int range = 100; range <= 500; range += 50) {
    expected += "  Lead target   0' 0\"    at  " + std::to_string(range) + "  yards  \n\r";
  }
  expected += "\f";
  EXPECT_EQ(read_whole_file("leads.prn"), expected);
}

// The leads need a load that flies; where it is sighted in plays no part.
TEST_F(TargetLeadScreen, OnlyALoadThatCannotFlyGoesWithoutLeads) {
  prepare_load(current_load, negative_zero_texts);
  keyboard.type({keys::of_char('9'), keys::enter, keys::enter});
  show_target_lead(display, current_load);
  EXPECT_EQ(text_on(display.screen, 19, 5, 41), lead_line(lead_feet(current_load, 9, 500), 500));
  EXPECT_EQ(text_on(display.screen, 24, 67, 9), "<<Print>>");

  prepare_load(current_load, headwind_texts);
  // With no leads there is no print choice either, so the p merely has to be used up.
  keyboard.type({keys::of_char('9'), keys::enter, keys::of_char('p')});
  show_target_lead(display, current_load);
  EXPECT_EQ(text_on(display.screen, 10, 5, 28), "This load has no velocity or");
  // Also shows that the leads of the load before have been cleared from the display.
  EXPECT_EQ(text_on(display.screen, 13, 5, 20), std::string(20, ' '));
  EXPECT_EQ(text_on(display.screen, 15, 47, 14), "MV ----  f/sec");
  EXPECT_EQ(text_on(display.screen, 24, 67, 9), std::string(9, ' '));
  EXPECT_EQ(keyboard.keys_left(), 0u);
}

TEST_F(TargetLeadScreen, EscAtTheSpeedLeaves) {
  keyboard.type(keys::esc);
  show_target_lead(display, current_load);
  EXPECT_EQ(text_on(display.screen, 7, 1, 7), "       ");
  EXPECT_EQ(keyboard.keys_left(), 0u);
}

}  // namespace
