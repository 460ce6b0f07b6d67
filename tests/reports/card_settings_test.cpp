// The card settings: the clicks a scope has, each bullet's settings coming back for its
// load and never another's coefficient, and the lines of the settings file.
#include "reports/card_settings.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/test_folder.h"

namespace {

// Runs the card settings through their free functions, first the two input checks (click sizes and
// range lists), then a book that keeps one entry of settings for each bullet. In the book tests
// keep_settings stores an entry under a load's bullet and settings_for looks it up, its own flag
// telling a bullet's kept settings from borrowed or usual ones. The settings file is handled as
// strings only: card_book_text writes a book, card_book_from_text reads one, and merged_book joins
// two.
TEST(ClickSize, TakesTheClicksOfScopesAndRefusesTheRest) {
  // The rows sit on both sides of the limits: 0.01 to 5 for MOA, 0.001 to 1.5 for mil. A fraction
  // is divided out, so 1/4 MOA is 0.25, and a zero divisor is refused. The unit may be in either
  // case but must be there, as a bare 0.25 could be either.
  const struct {
    const char* text;
    bool taken;
    double value;
    bool mil;
  } cases[] = {
      {"0.25moa", true, 0.25, false},  {"1/4 MOA", true, 0.25, false},
      {"0.1mil", true, 0.1, true},     {"0.1 mrad", true, 0.1, true},
      {"0.01 moa", true, 0.01, false}, {"0.001mil", true, 0.001, true},
      {"5 moa", true, 5, false},       {"1.5 MIL", true, 1.5, true},
      {"0.009moa", false, 0, false},   {"0.0009 mil", false, 0, false},
      {"1e-300moa", false, 0, false},  {"5.1moa", false, 0, false},
      {"1.6mil", false, 0, false},     {"1/0 moa", false, 0, false},
      {"-0.25moa", false, 0, false},   {"0.25", false, 0, false},
      {"moa", false, 0, false},        {"0.25 inch", false, 0, false},
  };
  for (const auto& c : cases) {
    std::optional<ClickSize> click = click_size(c.text);
    ASSERT_EQ(click.has_value(), c.taken) << c.text;
    // A refused text gives an empty optional, which must not be dereferenced below.
    if (!click) continue;
    EXPECT_DOUBLE_EQ(click->value, c.value) << c.text;
    EXPECT_EQ(click->mil, c.mil) << c.text;
  }
}

TEST(CardRanges, AListOfAtMostTwoHundredRangesWithinFiveThousand) {
  // Both ends count as ranges, so 0 to 199 by 1 makes exactly 200 and passes, while 0 to 200 makes
  // 201. The 5001 row would be only 51 ranges, so it fails on distance alone.
  const struct {
    CardRanges ranges;
    bool sound;
  } cases[] = {
      {{100, 1000, 100}, true}, {{0, 0, 1}, true},        {{0, 199, 1}, true},
      {{0, 200, 1}, false},     {{500, 100, 100}, false}, {{-1, 100, 10}, false},
      {{0, 100, 0}, false},     {{0, 5001, 100}, false},  {{0, 5000, 100}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ranges_problem(c.ranges).empty(), c.sound)
        << c.ranges.from << " " << c.ranges.to << " " << c.ranges.every;
  }
}

// Two loads whose bullets differ in weight alone, 150 and 168, with the same diameter and name, so
// the book has to tell them apart by weight.
class CardBookOfLoads : public ::testing::Test {
 protected:
  CardBookOfLoads() {
    use_sample_load(sample);
    use_sample_load(heavier);
    // The weight is changed as field text, so the fields have to be parsed again before the load
    // is derived from them.
    set_field_text(heavier.text.bullet_weight, sizeof heavier.text.bullet_weight, "168");
    parse_slot_fields(heavier);
    derive_load(heavier);
  }
  LoadSlot sample{};
  LoadSlot heavier{};
};

// Ranges, click, model and humidity all differ from the defaults, and the optional coefficient,
// twist and length are set, so a value lost on the way shows up.
CardSettings point_mass_settings() {
  CardSettings s;
  s.ranges = {50, 800, 50};
  s.click = {0.1, true};
  s.model = CardModel::point_mass;
  s.point_mass.drag = "g7";
  s.point_mass.coefficient = 0.243;
  s.point_mass.humidity = 40;
  s.point_mass.twist = -10;
  s.point_mass.length = 1.2;
  return s;
}

TEST_F(CardBookOfLoads, EachBulletGetsItsOwnSettingsBack) {
  CardBook book;
  EXPECT_FALSE(settings_for(book, sample).own);
  keep_settings(book, sample, point_mass_settings());
  CardSettings other;
  other.click = {0.5, false};
  keep_settings(book, heavier, other);

  CardChoice own = settings_for(book, sample);
  EXPECT_TRUE(own.own);
  EXPECT_EQ(own.settings.point_mass.coefficient, 0.243);
  EXPECT_EQ(own.settings.ranges.every, 50);
  EXPECT_EQ(settings_for(book, heavier).settings.click.value, 0.5);

  // Kept again, a bullet's settings replace its old ones.
  CardSettings changed = point_mass_settings();
  changed.point_mass.coefficient = 0.25;
  keep_settings(book, sample, changed);
  // Still two entries: keeping settings for a known bullet overwrites its entry instead of adding
  // a second one.
  ASSERT_EQ(book.entries.size(), 2u);
  EXPECT_EQ(settings_for(book, sample).settings.point_mass.coefficient, 0.25);
}

TEST_F(CardBookOfLoads, ANewBulletTakesTheLastCardButNotItsBulletsCoefficientOrSpin) {
  CardBook book;
  keep_settings(book, sample, point_mass_settings());
  // The heavier bullet has no entry, so it borrows from the one kept last, here the sample's. The
  // values tied to the bullet come back as empty optionals, not as zero.
  CardChoice choice = settings_for(book, heavier);
  EXPECT_FALSE(choice.own);
  EXPECT_FALSE(choice.settings.point_mass.coefficient.has_value());
  EXPECT_FALSE(choice.settings.point_mass.length.has_value());
  EXPECT_FALSE(choice.settings.point_mass.twist.has_value()) << "no spin drift of half its inputs";
  EXPECT_EQ(choice.settings.point_mass.drag, "g7");
  EXPECT_EQ(choice.settings.ranges.every, 50);
  EXPECT_TRUE(choice.settings.click.mil);
}

// Two runs in one folder: what the other saved stays, what this one holds is added.
TEST_F(CardBookOfLoads, ASaveKeepsTheBulletsAnotherRunSaved) {
  CardBook saved, held;
  CardSettings other_run;
  other_run.ranges.every = 25;
  keep_settings(saved, heavier, other_run);
  // The heavier bullet is now in both books, every 25 in the saved one and the default 100 in the
  // held one, so the merge has to choose.
  keep_settings(held, heavier, CardSettings{});
  keep_settings(held, sample, point_mass_settings());
  CardBook merged = merged_book(saved, held);
  ASSERT_EQ(merged.entries.size(), 2u);
  EXPECT_EQ(settings_for(merged, heavier).settings.ranges.every, 25) << "the file's own stays";
  EXPECT_EQ(settings_for(merged, sample).settings.point_mass.coefficient, 0.243);
}

TEST_F(CardBookOfLoads, TheFileHasOneSettingALineAfterItsBullet) {
  CardBook book;
  keep_settings(book, sample, point_mass_settings());
  keep_settings(book, heavier, CardSettings{});
  // Optional values that are unset get no line at all, which is why the second bullet has no
  // coefficient, twist or length.
  EXPECT_EQ(card_book_text(book),
            "# kordax range card settings: each bullet's lines follow its own bullet line\n"
            "bullet 150 0.308 .308 Winchester\n"
            "from 50\nto 800\nevery 50\nclick 0.1 MIL\nmodel point-mass\ndrag g7\n"
            "coefficient 0.243\nhumidity 40\ntwist -10\nlength 1.2\n"
            "bullet 168 0.308 .308 Winchester\n"
            "from 100\nto 1000\nevery 100\nclick 0.25 MOA\nmodel classic\ndrag g7\n"
            "humidity 0\n");
  CardBook read = card_book_from_text(card_book_text(book));
  ASSERT_EQ(read.entries.size(), 2u);
  EXPECT_EQ(card_book_text(read), card_book_text(book));

  // A bullet line edited by hand may end in blanks or carriage returns.
  CardBook edited = card_book_from_text("bullet 150 0.308 .308 Winchester \t\r\r\nevery 25\n");
  // Were the trailing blanks kept as part of the name, this entry would not match the sample and
  // every would come back as the usual 100.
  EXPECT_EQ(settings_for(edited, sample).settings.ranges.every, 25);
  EXPECT_EQ(card_book_text(card_book_from_text(card_book_text(edited))), card_book_text(edited));

  // A standard drag function typed in capitals, as the card names it, is that function;
  // a drag file's name keeps its letters.
  const struct {
    const char* line;
    const char* drag;
  } drags[] = {{"drag G1\n", "g1"}, {"drag G7\n", "g7"}, {"drag My.CSV\n", "My.CSV"}};
  for (const auto& d : drags) {
    CardBook typed =
        card_book_from_text(std::string("bullet 150 0.308 .308 Winchester\n") + d.line);
    EXPECT_EQ(settings_for(typed, sample).settings.point_mass.drag, d.drag) << d.line;
  }
}

// Lines for the sample's bullet after a sound start; what each leaves of the settings.
TEST_F(CardBookOfLoads, ALineTheCardCannotUseLeavesItsSettingAsItWas) {
  // Each row's lines are read after this start, so a row showing click 0.5, coefficient 0.3 and to
  // 1000 (the default) had its lines ignored.
  const std::string start = "bullet 150 0.308 .308 Winchester\nclick 0.5 moa\ncoefficient 0.3\n";
  // NAN in the coefficient column means unset. In the last row a repeated bullet line starts that
  // bullet afresh, so the click falls back to 0.25 and the coefficient is gone.
  const struct {
    const char* lines;
    double click;
    double coefficient;
    int to;
  } cases[] = {
      {"click 0.001 moa\n", 0.5, 0.3, 1000},
      {"click 0.1 mil\r\n", 0.1, 0.3, 1000},
      {"coefficient -1\n", 0.5, 0.3, 1000},
      {"coefficient nan\n", 0.5, 0.3, 1000},
      {"coefficient 0.21\n", 0.5, 0.21, 1000},
      {"to 600\n", 0.5, 0.3, 600},
      {"to six\n", 0.5, 0.3, 1000},
      {"from 900\nto 100\n", 0.5, 0.3, 1000},  // no ranges at all: the usual ones
      {"wobble 3\n# click 1 moa\n", 0.5, 0.3, 1000},
      {"bullet 150 0.308 .308 Winchester\n", 0.25, NAN, 1000},  // the later lines win
  };
  for (const auto& c : cases) {
    CardChoice choice = settings_for(card_book_from_text(start + c.lines), sample);
    ASSERT_TRUE(choice.own) << c.lines;
    EXPECT_DOUBLE_EQ(choice.settings.click.value, c.click) << c.lines;
    EXPECT_EQ(choice.settings.ranges.to, c.to) << c.lines;
    // NaN is unequal even to itself, so the unset case needs its own check.
    if (std::isnan(c.coefficient)) {
      EXPECT_FALSE(choice.settings.point_mass.coefficient.has_value()) << c.lines;
    } else {
      EXPECT_EQ(choice.settings.point_mass.coefficient, c.coefficient) << c.lines;
    }
  }
  EXPECT_FALSE(settings_for(card_book_from_text("click 0.5 moa\n"), sample).own)
      << "settings before any bullet line belong to none";
}
}  // namespace
