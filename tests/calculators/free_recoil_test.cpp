// Free recoil and terminal performance: the recoil formula, the table's muzzle row,
// the refusal of a zero weight and the Esc remembered from a re-entry.
#include "calculators/free_recoil.h"

#include <gtest/gtest.h>

#include "engine/engine_loads.h"
#include "screen/field_editor.h"
#include "screen/keys.h"
#include "screen/text_screen.h"
#include "support/recorded_screen.h"
#include "support/test_folder.h"
#include "text/number_format.h"

namespace {

TEST(FreeRecoil, WorkedExample) {
  // (150 + 1.75 x 50) / 7000 x 2800 = 95.0; 95.0 squared over 8 x 64.348.
  EXPECT_NEAR(free_recoil_energy(150, 50, 2800, 8), 17.53, 0.005);
  EXPECT_NEAR(bullet_momentum(2800, 150), 60.0, 1e-9);
  EXPECT_NEAR(optimum_game_weight(2800, 150), 2800.0 * 2800 * 2800 * 150 * 150 * 1.5012e-12, 1e-9);
}

class RecoilScreen : public ScreenTest {
 protected:
  void type_weights(const char* charge, const char* rifle) {
    keyboard.type_text(charge);
    keyboard.type(keys::enter);
    keyboard.type_text(rifle);
    keyboard.type(keys::enter);
  }
};

TEST_F(RecoilScreen, ShowsTableAndRecoil) {
  // Two inches short of the manual's barrel: 2760 ft/s corrected, 2800 as typed.
  LoadTexts texts = sample_texts;
  texts[0] = "22";
  prepare_load(current_load, texts);
  ASSERT_NEAR(current_load.corrected_velocity, 2760, 1e-6);
  type_weights("50   ", "8    ");
  keyboard.type(keys::enter);
  show_free_recoil(display, current_load);
  EXPECT_EQ(text_on(display.screen, 16, 9, 6), "Muzzle");
  EXPECT_EQ(text_on(display.screen, 16, 29, 4), format_text("%3.1f", 2760 * 150 / 7000.0));
  EXPECT_EQ(text_on(display.screen, 16, 54, 11),
            format_text("%4.0f pounds", optimum_game_weight(2800, 150)));
  EXPECT_EQ(text_on(display.screen, 21, 9, 9), "500 Yards");
  EXPECT_EQ(text_on(display.screen, 22, 9, 1), "─");
  std::string recoil =
      format_text(" Free Recoil of this Rifle/load combination is %2.1f foot/pounds. ",
                  free_recoil_energy(150, 50, 2760, 8));
  EXPECT_EQ(text_on(display.screen, 10, 7, int(recoil.size())), recoil);
}

// The sample load with a coefficient of 0: no trajectory, but a muzzle velocity.
constexpr LoadTexts no_coefficient_texts = {
    "24",   "24",   "0    ", "59 ", "29.53",
    "10",   "90 ",  "0 ",    "50 ", ".308 Winchester              ",
    "2800", ".308", "0   ",  "150", "1.5 ",
    "200"};

TEST_F(RecoilScreen, RecoilIsRefusedOnlyWithoutAMuzzleVelocity) {
  struct Case {
    const char* what;
    const LoadTexts* texts;
    const char* momentum;  // at the muzzle
    const char* downrange_momentum;
    const char* recoil;
  } cases[] = {
      {"negative zero", &negative_zero_texts, "60.0 pounds/feet", "5",
       " Free Recoil of this Rifle/load combination is 17.5 foot/pounds. "},
      {"headwind", &headwind_texts, "----", "----",
       " This load has no velocity to work a free recoil from. "},
      {"coefficient 0", &no_coefficient_texts, "60.0 pounds/feet", "----",
       " Free Recoil of this Rifle/load combination is 17.5 foot/pounds. "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare_load(current_load, *c.texts);
    type_weights("50   ", "8    ");
    keyboard.type(keys::enter);
    show_free_recoil(display, current_load);
    EXPECT_EQ(text_on(display.screen, 16, 29, 25).substr(0, std::string(c.momentum).size()),
              c.momentum);
    EXPECT_EQ(
        text_on(display.screen, 17, 29, 25).substr(0, std::string(c.downrange_momentum).size()),
        c.downrange_momentum);
    EXPECT_EQ(text_on(display.screen, 10, 7, int(std::string(c.recoil).size())), c.recoil);
  }
}

TEST_F(RecoilScreen, EscDuringARefusedChargeEndsAfterTheRifleWeight) {
  prepare_load(current_load, sample_texts);
  keyboard.type(keys::enter);  // the charge stays 00.0
  keyboard.type(keys::esc);    // only ends the re-entry; Esc is remembered
  keyboard.type_text("50");
  keyboard.type({keys::enter, keys::enter});
  show_free_recoil(display, current_load);
  // The charge was taken at last, but the remembered Esc ends the screen right after
  // the first entry of the rifle weight, with nothing computed.
  EXPECT_EQ(text_on(display.screen, 10, 7, 10), std::string(10, ' '));
  EXPECT_EQ(keyboard.keys_left(), 0u);
}

TEST_F(RecoilScreen, ErrorStandsBesideARefusedRifleWeight) {
  prepare_load(current_load, sample_texts);
  keyboard.type_text("50");
  keyboard.type({keys::enter, keys::enter});
  keyboard.type(keys::esc);  // no effect beyond ending this re-entry
  keyboard.type_text("8");
  keyboard.type({keys::enter, keys::enter});
  show_free_recoil(display, current_load);
  const TextScreen* error = keyboard.first_shown(8, 55, "ERROR");
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(cell_at(*error, 8, 55).colour, 30);
  EXPECT_EQ(text_on(display.screen, 8, 55, 5), "     ");
  EXPECT_NE(text_on(display.screen, 10, 7, 12), std::string(12, ' '));
  EXPECT_EQ(keyboard.keys_left(), 0u);
}

TEST_F(RecoilScreen, UpGoesBackToTheChargeAndTheWeightIsTestedAgain) {
  prepare_load(current_load, sample_texts);
  keyboard.type_text("50");
  keyboard.type(keys::enter);
  keyboard.type_text("8");
  keyboard.type(keys::up);  // back to the charge
  keyboard.type_text("60");
  keyboard.type(keys::enter);
  keyboard.type_text("0   ");  // the weight entered again, and refused
  keyboard.type(keys::enter);
  keyboard.type_text("7");
  keyboard.type({keys::enter, keys::enter});
  show_free_recoil(display, current_load);
  EXPECT_NE(keyboard.first_shown(8, 55, "ERROR"), nullptr);
  // (150 + 1.75 x 60) / 7000 x 2800 = 102.0; 102 squared over 7 x 64.348 = 23.1.
  std::string recoil = " Free Recoil of this Rifle/load combination is 23.1 foot/pounds. ";
  EXPECT_EQ(text_on(display.screen, 10, 7, int(recoil.size())), recoil);
  EXPECT_EQ(keyboard.keys_left(), 0u);
}

}  // namespace
