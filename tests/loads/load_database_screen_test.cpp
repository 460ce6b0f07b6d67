// The load database screen and the load picker: file choice, paging, the number
// prompt, select, add, view, delete and help.
#include "loads/load_database_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/trajectory.h"
#include "loads/database_file_choice.h"
#include "loads/database_fixtures.h"
#include "loads/database_screen_support.h"
#include "loads/load_picker.h"
#include "screen/keys.h"
#include "screen/screen_kit.h"
#include "shell/program.h"
#include "support/recorded_screen.h"
#include "support/test_folder.h"

namespace {
using namespace database_tests;
namespace fs = std::filesystem;

TEST_F(DatabaseScreen, FileChoiceListsTheDatabaseFilesWithTheirSizes) {
  // Sixteen files for fifteen places. The list runs down five rows before it goes to the next
  // column: f04 is on row 19 of the first, f05 on row 15 of the second, f14 on row 19 of the
  // third. f15 would be the sixteenth and must not spill onto row 20.
  for (int k = 0; k < 16; ++k) write_whole_file(format_text("f%02d.dta", k), std::string(k, 'x'));
  write_whole_file("notes.txt", "x");
  fs::create_directory("folder.dta");
  keyboard.type(keys::esc);
  EXPECT_FALSE(choose_database_file(display).has_value());
  EXPECT_EQ(text_on(display.screen, 3, 8, 64),
            "Enter the filename of the database file that you wish to use, or");
  EXPECT_EQ(screen_cell(display.screen, 3, 8).colour, 4);
  EXPECT_EQ(text_on(display.screen, 4, 23, 34), "hit <ENTER> to accept the default.");
  EXPECT_EQ(text_on(display.screen, 11, 26, 28), "  Database Files Available  ");
  EXPECT_EQ(text_on(display.screen, 12, 1, 3), " ──");
  EXPECT_EQ(text_on(display.screen, 15, 3, 24), "f00.dta 0 Bytes         ");
  EXPECT_EQ(text_on(display.screen, 19, 3, 15), "f04.dta 4 Bytes");
  EXPECT_EQ(text_on(display.screen, 15, 27, 15), "f05.dta 5 Bytes");
  EXPECT_EQ(text_on(display.screen, 19, 54, 27), "f14.dta 14 Bytes           ");
  EXPECT_EQ(screen_row_text(display.screen, 20).find("Bytes"), std::string::npos);
  EXPECT_EQ(text_on(display.screen, 9, 1, 20), "->      kordax  .dta");
  EXPECT_EQ(screen_cell(display.screen, 9, 1).colour, 30);
  EXPECT_EQ(screen_cell(display.screen, 9, 16).background, 0);
  EXPECT_EQ(fs::exists("kordax.dta"), false);
}

// Folders named *.dta are no databases: passed over wherever they sort, the listing
// goes on in name order until it holds its fifteen files.
TEST_F(DatabaseScreen, FileChoiceListsTheFirstFilesByNamePastFoldersNamedAsDatabases) {
  for (int k = 0; k < 40; ++k) fs::create_directory(format_text("a%02d.dta", k));
  // Created from 19 down to 0, so a listing in order of creation would fail. The forty folders
  // sort before all of these; if they took places, a limit of fifteen would leave no file.
  for (int k = 19; k >= 0; --k) write_whole_file(format_text("b%02d.DTA", k), std::string(k, 'x'));
  write_whole_file("a.txt", "");
  std::vector<DatabaseFile> files = listed_database_files(15);
  ASSERT_EQ(files.size(), 15u);
  for (int k = 0; k < 15; ++k) {
    EXPECT_EQ(files[k].name, format_text("b%02d.DTA", k));
    EXPECT_EQ(files[k].size, k);
  }
}

// A line break, a bell, another control byte or a byte that is no UTF-8 in a file
// name shows as the PC's glyph for it, on its own row; the names of other letters
// show as they are.
TEST_F(DatabaseScreen, FileChoiceShowsControlBytesInNamesAsGlyphs) {
  write_whole_file("a\nb.dta", "");
  write_whole_file("b\ac.dta", "");
  write_whole_file("c\x7f\x1b.dta", "");
  write_whole_file("d\xc3\xa9.dta", "");
  write_whole_file("e\x80\xe9.dta", "");
  // The c2 85 is well-formed UTF-8 but stands for a control character, and ed a0 80 encodes a
  // surrogate, which UTF-8 does not allow. Both therefore come out byte by byte: five bytes, five
  // glyphs. In the name with c3 a9 the two bytes are a real letter and take one cell.
  write_whole_file("f\xc2\x85\xed\xa0\x80.dta", "");
  keyboard.type(keys::esc);
  EXPECT_FALSE(choose_database_file(display).has_value());
  EXPECT_EQ(keyboard.bells, 0);
  EXPECT_EQ(text_on(display.screen, 15, 3, 15), "a◙b.dta 0 Bytes");
  EXPECT_EQ(text_on(display.screen, 16, 3, 15), "b•c.dta 0 Bytes");
  EXPECT_EQ(text_on(display.screen, 17, 3, 15), "c⌂←.dta 0 Bytes");
  EXPECT_EQ(text_on(display.screen, 18, 3, 14), "dé.dta 0 Bytes");
  EXPECT_EQ(text_on(display.screen, 19, 3, 15), "eÇΘ.dta 0 Bytes");
  EXPECT_EQ(text_on(display.screen, 15, 27, 20), "f┬àφáÇ.dta 0 Bytes  ");
}

// A name is one word looked up without regard to case; an empty one takes the
// default; one that leaves the folder or names a hidden file is asked again.
TEST_F(DatabaseScreen, FileChoiceNames) {
  // What is already in the folder decides the spelling of the result: mine finds MINE.DTA and
  // gives that name back, where a name made in lower case would open a second file on a
  // case-sensitive file system. With nothing there, the typed word is put in lower case and gets
  // .dta. In the last case three names are refused one after another before ok is taken.
  struct Case {
    const char* existing;
    std::vector<std::string> typed;
    const char* file_name;
    bool refused;
  } cases[] = {
      {"", {"Mine"}, "mine.dta", false},
      {"MINE.DTA", {"mine"}, "MINE.DTA", false},
      {"Mine.dta", {"MINE"}, "Mine.dta", false},
      {"", {"two word"}, "two.dta", false},
      {"", {"   "}, "kordax.dta", false},
      {"", {"a/b", "../up", ".hid", "ok"}, "ok.dta", true},
  };
  for (const Case& c : cases) {
    TemporaryFolder each;
    if (*c.existing != '\0') write_whole_file(c.existing, "");
    // Screens recorded so far are dropped, so an error mark from an earlier case cannot count for
    // this one.
    keyboard.shown.clear();
    for (const std::string& name : c.typed) type_name(name);
    std::optional<std::string> file_name = choose_database_file(display);
    ASSERT_TRUE(file_name.has_value()) << c.typed[0];
    EXPECT_EQ(*file_name, c.file_name) << c.typed[0];
    EXPECT_EQ(keyboard.was_shown(9, 22, "<-ERROR"), c.refused) << c.typed[0];
    EXPECT_EQ(text_on(display.screen, 9, 22, 7), "       ");
  }
}

TEST_F(DatabaseScreen, EscLeavesAtOnceAndTheNextVisitOffersKordaxAgain) {
  // The first visit accepts other and so creates other.dta, then leaves with Esc. The second visit
  // gets its Esc at the file prompt itself: it has to offer kordax, not the name used last, and
  // leave without creating a file.
  type_name("other");
  keyboard.type(keys::esc);
  run_load_database(display, current_load);
  keyboard.type(keys::esc);
  run_load_database(display, current_load);
  EXPECT_EQ(text_on(display.screen, 9, 9, 8), "kordax  ");
  EXPECT_TRUE(fs::exists("other.dta"));
  EXPECT_FALSE(fs::exists("kordax.dta"));
}

TEST_F(DatabaseScreen, FrameMenuAndListedLines) {
  write_numbered_database("kordax.dta", 10);
  keyboard.type({keys::enter, keys::of_char('x')});
  run_load_database(display, current_load);
  EXPECT_EQ(text_on(display.screen, 3, 33, 13), "LOAD DATABASE");
  EXPECT_EQ(text_on(display.screen, 9, 63, 7), "PAGE 1 ");
  EXPECT_EQ(screen_cell(display.screen, 9, 63).colour, 4);
  EXPECT_EQ(text_on(display.screen, 22, 8, 64),
            "Next, Previous, Select, Delete, Add New, Add Current, View, Exit");
  // These are the columns of the letters that act as keys. With Next at column 8, Previous begins
  // at 8 + 6 = 14. Add Current is marked on its C at 53, as A belongs to Add New, and Exit on its
  // x at 69.
  for (int column : {8, 14, 24, 32, 40, 53, 62, 69}) {
    EXPECT_EQ(screen_cell(display.screen, 22, column).colour, 12) << column;
  }
  EXPECT_EQ(screen_cell(display.screen, 22, 69).character, U'x');
  auto line = [](const std::string& start, const std::string& cartridge,
                 const std::string& weight) {
    // A line is a number of five places, the cartridge filled up to 29, five blanks and the
    // weight; the rest is blank up to 53 columns. Because "10-  " is as wide as "1-   ", the
    // cartridges stay in line.
    std::string text =
        start + cartridge + std::string(29 - cartridge.size(), ' ') + "     " + weight + " grain";
    return text + std::string(53 - text.size(), ' ');
  };
  EXPECT_EQ(text_on(display.screen, 7, 4, 53), line("1-   ", "Load 0", "0"));
  EXPECT_EQ(text_on(display.screen, 16, 4, 53), line("10-  ", "Load 9", "9"));
}

// A page number too long for its place moves left inside the box, and a short label
// written after a long one leaves none of its digits behind.
TEST_F(DatabaseScreen, PageLabelStaysInsideItsBox) {
  write_numbered_database("kordax.dta", 10);
  // Growing the file gives 100000 records without writing them; the added bytes read as zero.
  // 100000 / 10 is 10000, so End goes to page index 10000, an empty page labelled 10001.
  fs::resize_file("kordax.dta", 95 * 100000);
  for (uint16_t key : {keys::enter, keys::end, keys::home, keys::of_char('x')}) keyboard.type(key);
  run_load_database(display, current_load);
  const TextScreen& at_end = keyboard.first_screen_showing(9, "10001");
  EXPECT_EQ(text_on(at_end, 9, 60, 13), "│ PAGE 10001│");
  EXPECT_EQ(text_on(display.screen, 9, 60, 13), "│  PAGE 1   │");
}

// The bottom row of the paging screen on each key wait, each change once.
std::vector<std::string> file_lines_seen(const std::vector<TextScreen>& screens) {
  std::vector<std::string> seen;
  for (const TextScreen& screen : screens) {
    if (!row_shows(screen, 3, "LOAD DATABASE")) continue;
    std::string line = row_text(screen, 25);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the line becomes
    // empty instead of failing.
    line = line.substr(0, line.find_last_not_of(' ') + 1);
    if (seen.empty() || seen.back() != line) seen.push_back(line);
  }
  return seen;
}

// The open file in capitals and its loads, yellow on blue, centred on the bottom row;
// the count follows Add and Delete. A name typed over the offered one keeps its tail.
TEST_F(DatabaseScreen, BottomRowNamesTheOpenFileAndCountsItsLoads) {
  write_numbered_database("Kordax.dta", 3);
  // Both letter cases add the working load, 3 to 4 to 5, and the delete brings the count back to
  // 4.
  keyboard.type({keys::enter, keys::of_char('c'), keys::of_char('C'), keys::of_char('d')});
  type_number("1");
  keyboard.type(keys::of_char('x'));
  run_load_database(display, current_load);
  const std::string padding(20, ' ');
  EXPECT_EQ(file_lines_seen(keyboard.shown),
            (std::vector<std::string>{padding + "Current file: - KORDAX.DTA  3 Records",
                                      padding + "Current file: - KORDAX.DTA  4 Records",
                                      padding + "Current file: - KORDAX.DTA  5 Records",
                                      padding + "Current file: - KORDAX.DTA  4 Records"}));
  const Cell& first = cell_at(keyboard.shown.back(), 25, 21);
  EXPECT_EQ(first.character, U'C');
  EXPECT_EQ(first.colour, 14);
  EXPECT_EQ(first.background, 1);

  keyboard.shown.clear();
  // Five letters go over the offered kordax and its sixth, the x, stays behind: the file opened is
  // creedx.dta, new and so with 0 records.
  keyboard.type_text("creed");
  keyboard.type({keys::enter, keys::of_char('x')});
  run_load_database(display, current_load);
  EXPECT_EQ(file_lines_seen(keyboard.shown),
            (std::vector<std::string>{padding + "Current file: - CREEDX.DTA  0 Records"}));

  // The picker offers kordax again, not creedx, and finds the four loads that the first visit
  // left.
  keyboard.shown.clear();
  keyboard.type({keys::enter, keys::esc});
  EXPECT_EQ(pick_second_load(display, second_load), PickResult::cancelled);
  EXPECT_EQ(file_lines_seen(keyboard.shown),
            (std::vector<std::string>{padding + "Current file: - KORDAX.DTA  4 Records"}));
}

// Paging on both screens. Each entry of seen is the page label and the number of
// loads listed when a key was read.
TEST_F(DatabaseScreen, PagingFollowsTheEndMarkAndTheCountMeasuredOnEntry) {
  enum Screen { database, picker };
  // x leaves the database screen but does nothing in the picker, which is left with e.
  const uint16_t n = keys::of_char('N'), p = keys::of_char('p'), x = keys::of_char('x'),
                 e = keys::of_char('e');
  // seen has one entry for each key, as the page is listed before the key is read. N goes on until
  // a page with end_reached and then to page 1. End, and P from page 1, go to the page index that
  // is the count / 10: for 25 loads 2, labelled PAGE 3, and for 20 loads also 2, which is then an
  // empty page.
  struct Case {
    Screen screen;
    int records;
    std::vector<uint16_t> keys;
    std::vector<std::string> seen;
  } cases[] = {
      {database, 25, {n, n, n, x}, {"PAGE 1:10", "PAGE 2:10", "PAGE 3:5", "PAGE 1:10"}},
      {database,
       25,
       {p, p, p, n, x},
       {"PAGE 1:10", "PAGE 3:5", "PAGE 2:10", "PAGE 1:10", "PAGE 2:10"}},
      {database, 25, {keys::end, keys::home, keys::esc}, {"PAGE 1:10", "PAGE 3:5", "PAGE 1:10"}},
      {database, 20, {keys::end, n, p, x}, {"PAGE 1:10", "PAGE 3:0", "PAGE 1:10", "PAGE 3:0"}},
      {database, 10, {n, n, x}, {"PAGE 1:10", "PAGE 2:0", "PAGE 1:10"}},
      {database, 5, {n, x}, {"PAGE 1:5", "PAGE 1:5"}},
      {database,
       25,
       {keys::f1, keys::page_up, keys::down, keys::page_down, keys::up, x},
       {"PAGE 1:10", "PAGE 2:10", "PAGE 1:10", "PAGE 2:10", "PAGE 3:5", "PAGE 2:10"}},
      {database, 25, {keys::of_char('z'), keys::enter, x}, {"PAGE 1:10", "PAGE 1:10", "PAGE 1:10"}},
      {database,
       0,
       {keys::of_char('C'), keys::end, p, x},
       {"PAGE 1:0", "PAGE 1:1", "PAGE 1:1", "PAGE 1:1"}},
      {picker,
       25,
       {n, n, n, keys::of_char('X'), e},
       {"PAGE 1:10", "PAGE 2:10", "PAGE 3:5", "PAGE 1:10", "PAGE 1:10"}},
      {picker,
       25,
       {p, keys::end, keys::home, keys::esc},
       {"PAGE 1:10", "PAGE 3:5", "PAGE 3:5", "PAGE 1:10"}},
      {picker,
       25,
       {keys::page_up, keys::up, keys::page_down, keys::down, keys::esc},
       {"PAGE 1:10", "PAGE 3:5", "PAGE 2:10", "PAGE 3:5", "PAGE 1:10"}},
  };
  for (const Case& c : cases) {
    TemporaryFolder each;
    write_numbered_database("kordax.dta", c.records);
    keyboard.shown.clear();
    keyboard.type(keys::enter);
    for (uint16_t key : c.keys) keyboard.type(key);
    if (c.screen == database) {
      run_load_database(display, current_load);
    } else {
      EXPECT_EQ(pick_second_load(display, second_load), PickResult::cancelled);
    }
    EXPECT_EQ(pages_seen(keyboard.shown), c.seen)
        << (c.screen == database ? "database " : "picker ") << c.records << " records, case "
        << &c - cases;
    // Typed keys left over would mean that the screen ended before its last key was read.
    EXPECT_EQ(keyboard.keys_left(), 0u);
  }
}

TEST_F(DatabaseScreen, NumberPromptAsksAgainUntilAListedPositionIsTyped) {
  write_numbered_database("kordax.dta", 10);
  keyboard.type({keys::enter, keys::of_char('s')});
  // Six entries are refused: no number, nothing, below 1, past the ten listed, negative and far
  // too large. With the accepted 3 the empty prompt is shown seven times, which the last check
  // counts. Position 3 is record 2, counted from 0.
  for (const char* typed : {"x", "", "0", "11", "-1", "9999"}) type_number(typed);
  type_number("3");
  run_load_database(display, current_load);
  std::string rule;
  // The line character takes three bytes in UTF-8, so the rule is put together piece by piece;
  // std::string(42, c) repeats a single byte.
  for (int i = 0; i < 42; ++i) rule += "─";
  EXPECT_EQ(text_on(display.screen, 18, 3, 44), "┌" + rule + "┐");
  EXPECT_EQ(text_on(display.screen, 20, 3, 44), "└" + rule + "┘");
  EXPECT_EQ(text_on(display.screen, 19, 3, 44), "│  Enter the number of the load... ->█3██  │");
  EXPECT_EQ(screen_cell(display.screen, 19, 38).colour, 30);
  EXPECT_EQ(screen_cell(display.screen, 19, 40).colour, 0);
  EXPECT_EQ(screen_cell(display.screen, 19, 41).colour, 15);
  EXPECT_EQ(screen_cell(display.screen, 19, 3).colour, 14);
  EXPECT_EQ(screen_cell(display.screen, 21, 5).character, U'─');  // the menu box is not covered
  EXPECT_EQ(std::string(current_load.text.cartridge).substr(0, 7), "Load 2 ");
  EXPECT_EQ(keyboard.times_shown(19, 38, "->████"), 7);
}

TEST_F(DatabaseScreen, SelectMakesTheRecordTheWorkingLoadWithItsNumbers) {
  write_whole_file("loads.dta", numbered_record_bytes(0) + seven_mm_record_bytes('#'));
  type_name("LOADS");
  keyboard.type(keys::of_char('S'));
  type_number("2");
  run_load_database(display, current_load);
  LoadSlot expected = seven_mm_slot();
  // The whole image is compared, so the # filling behind the texts must not reach the working
  // load.
  EXPECT_EQ(std::memcmp(&current_load.text, &expected.text, load_image_size), 0);
  // load_from_record copies texts alone, so these numbers show that the screen also parses them
  // after a select. The wind angle keeps its sign.
  EXPECT_EQ(current_load.ballistic_coefficient, 0.5);
  EXPECT_EQ(current_load.barrel_length, 22);
  EXPECT_EQ(current_load.wind_angle, -30);
  EXPECT_EQ(current_load.step_distance, 25);
  EXPECT_EQ(keyboard.keys_left(), 0u);
}

TEST_F(DatabaseScreen, SelectViewAndDeleteDoNothingOnAnEmptyPage) {
  // No number is queued: a command that opened the prompt on this empty page would swallow the
  // keys that follow. Four keys must give four listings of page 1.
  keyboard.type({keys::enter, keys::of_char('s'), keys::of_char('v'), keys::of_char('d'),
                 keys::of_char('X')});
  run_load_database(display, current_load);
  EXPECT_EQ(pages_seen(keyboard.shown),
            (std::vector<std::string>{"PAGE 1:0", "PAGE 1:0", "PAGE 1:0", "PAGE 1:0"}));
  EXPECT_EQ(fs::file_size("kordax.dta"), 0u);
}

TEST_F(DatabaseScreen, AddCurrentAppendsTheWorkingLoadAsItStands) {
  write_numbered_database("kordax.dta", 4);
  current_load = seven_mm_slot();
  keyboard.type({keys::enter, keys::of_char('c'), keys::of_char('x')});
  run_load_database(display, current_load);
  std::string expected;
  for (int k = 0; k < 4; ++k) expected += numbered_record_bytes(k);
  EXPECT_EQ(read_whole_file("kordax.dta"), expected + seven_mm_record_bytes());
  // Listed loads start on row 7, so position 5 is on row 11.
  EXPECT_TRUE(row_shows(keyboard.shown.back(), 11, "5-   7mm Rem Mag"));
}

TEST_F(DatabaseScreen, DeleteRemovesTheChosenLoadAndKeepsABackup) {
  write_numbered_database("kordax.dta", 12);
  std::string before = read_whole_file("kordax.dta");
  // n turns to page 2, which lists records 10 and 11; position 2 there is record 11. One load
  // stays on that page, hence PAGE 2:1 at the end.
  keyboard.type({keys::enter, keys::of_char('n'), keys::of_char('D')});
  type_number("2");
  keyboard.type(keys::of_char('x'));
  run_load_database(display, current_load);
  std::string expected;
  for (int k = 0; k < 12; ++k) {
    if (k != 11) expected += numbered_record_bytes(k);
  }
  EXPECT_EQ(read_whole_file("kordax.dta"), expected);
  EXPECT_EQ(read_whole_file("bdata.bak"), before);
  EXPECT_EQ(pages_seen(keyboard.shown).back(), "PAGE 2:1");
}

// Another run adds a load while the user types the number: nothing is deleted, the
// message says why, and the page is listed again as the file now is.
TEST_F(DatabaseScreen, DeleteFromAPageTheFileNoLongerMatchesIsRefusedAndThePageListedAgain) {
  write_numbered_database("kordax.dta", 5);
  keyboard.type({keys::enter, keys::of_char('d')});
  bool added = false;
  // on_wait runs while the screen waits for a key. It acts once, at the first wait with the number
  // prompt on row 19, which is after the page was listed and before the number is complete.
  // Without the added flag the file would grow at each further wait.
  keyboard.on_wait = [this, &added] {
    if (added || screen_row_text(display.screen, 19).find("Enter the number of the load") ==
                     std::string::npos) {
      return;
    }
    added = true;
    write_whole_file("kordax.dta", read_whole_file("kordax.dta") + numbered_record_bytes(5));
  };
  type_number("2");
  keyboard.type({keys::of_char(' '), keys::of_char('x')});
  // Worked out before the run, while the file still has its five loads; read afterwards, the sum
  // would have one load too many.
  std::string changed = read_whole_file("kordax.dta") + numbered_record_bytes(5);
  run_load_database(display, current_load);
  EXPECT_EQ(read_whole_file("kordax.dta"), changed);
  EXPECT_FALSE(fs::exists("bdata.bak"));
  const TextScreen& message =
      keyboard.first_screen_showing(13, "KORDAX.DTA was changed by another run: nothing deleted");
  EXPECT_TRUE(row_shows(message, 14, "Hit any key to continue"));
  EXPECT_EQ(pages_seen(keyboard.shown).back(), "PAGE 1:6");
}

// A large database shows the STAND BY box while it is copied.
TEST_F(DatabaseScreen, DeleteInALargeDatabaseShowsStandBy) {
  // The small file has 12 * 95 = 1140 bytes, the large one 110000 * 95 = 10450000, so the two lie
  // far apart on either side of the size that brings up the box.
  struct Case {
    int records;
    bool stand_by;
  } cases[] = {{12, false}, {110'000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    TemporaryFolder each;
    write_numbered_database("kordax.dta", c.records);
    // presented, not shown, is searched: the box stands while the copy runs and waits for no key,
    // so the screens recorded at key waits would miss it.
    keyboard.presented.clear();
    keyboard.type({keys::enter, keys::of_char('d')});
    type_number("1");
    keyboard.type(keys::of_char('x'));
    run_load_database(display, current_load);
    EXPECT_EQ(fs::file_size("kordax.dta"), (c.records - 1) * load_record_size);
    bool shown = false;
    for (const TextScreen& screen : keyboard.presented) {
      shown = shown || row_shows(screen, 13, "STAND BY....  DELETING!");
    }
    EXPECT_EQ(shown, c.stand_by);
  }
}

// Esc at the number prompt calls the command off: Delete leaves the file as it was
// (no backup is made either), Select and View leave the load and show nothing; the
// page comes back without the prompt.
TEST_F(DatabaseScreen, EscAtTheNumberPromptCallsTheCommandOff) {
  enum Screen { database, picker };
  struct Case {
    Screen screen;
    char command;
    char leave;
  } cases[] = {{database, 'd', 'x'},
               {database, 's', 'x'},
               {database, 'v', 'x'},
               {picker, 's', 'e'},
               {picker, 'v', 'e'}};
  for (const Case& c : cases) {
    TemporaryFolder each;
    write_numbered_database("kordax.dta", 3);
    std::string before = read_whole_file("kordax.dta");
    // Both loads start as the 7mm one, while position 2 of the file is Load 1; a select that went
    // through would change the cartridge.
    current_load = seven_mm_slot();
    second_load = seven_mm_slot();
    keyboard.shown.clear();
    // A valid position is already typed when Esc comes, but not entered. It must be dropped, not
    // taken as the answer.
    keyboard.type({keys::enter, keys::of_char(c.command), keys::of_char('2'), keys::esc,
                   keys::of_char(c.leave)});
    if (c.screen == database) {
      run_load_database(display, current_load);
    } else {
      EXPECT_EQ(pick_second_load(display, second_load), PickResult::cancelled);
    }
    std::string name = std::string(c.screen == database ? "database " : "picker ") + c.command;
    EXPECT_EQ(keyboard.keys_left(), 0u) << name;
    EXPECT_EQ(read_whole_file("kordax.dta"), before) << name;
    EXPECT_FALSE(fs::exists("bdata.bak")) << name;
    EXPECT_EQ(std::string(current_load.text.cartridge), seven_mm_slot().text.cartridge) << name;
    EXPECT_EQ(std::string(second_load.text.cartridge), seven_mm_slot().text.cartridge) << name;
    EXPECT_EQ(pages_seen(keyboard.shown), (std::vector<std::string>{"PAGE 1:3", "PAGE 1:3"}))
        << name;
  }
}

TEST_F(DatabaseScreen, AFailedDeleteIsShownWithItsReasonAndWaitsForAKey) {
  write_numbered_database("kordax.dta", 3);
  std::string before = read_whole_file("kordax.dta");
  // A directory where the backup should go makes the copy fail. That step comes before the
  // database is touched, so it must keep its three loads.
  fs::create_directory("bdata.bak");
  keyboard.type({keys::enter, keys::of_char('d')});
  type_number("1");
  // The q answers the message and must not reach the menu; the x then leaves the screen.
  keyboard.type({keys::of_char('q'), keys::of_char('x')});
  run_load_database(display, current_load);
  const TextScreen& failure = keyboard.first_screen_showing(14, "Hit any key to continue");
  EXPECT_TRUE(row_shows(failure, 13, "Cannot copy KORDAX.DTA to BDATA.BAK: Is a directory"));
  EXPECT_EQ(read_whole_file("kordax.dta"), before);
  EXPECT_EQ(pages_seen(keyboard.shown).back(), "PAGE 1:3");
}

TEST_F(DatabaseScreen, ViewShowsTheRecordAndItsCrosswind) {
  write_whole_file("kordax.dta", numbered_record_bytes(0) + seven_mm_record_bytes('j'));
  keyboard.type({keys::enter, keys::of_char('V')});
  type_number("2");
  keyboard.type({keys::of_char(' '), keys::esc});
  run_load_database(display, current_load);
  const TextScreen& view = keyboard.first_screen_showing(24, "<<   Hit any key to return   >>");
  const std::vector<std::string> lines = {
      "  Bullet Weight:               160      grains",
      "  Muzzle Velocity:             3000     feet/second",
      "  Ballistic Coefficient:       .500",
      "  Bullet Diameter:             .284     inches",
      "  Zero Range:                  300      yards",
      "  Barrel Length:               22       inches",
      "  Barrel from Table:           24       inches",
      "  Sight Height:                1.5      inches above bore centerline",
      "  Altitude:                    5000     feet above mean sea level",
      "  Ambient Air Temperature:     40       degrees Fahrenheit",
      "  Air Pressure:                25.00    inches of Hg",
      "  Angle of Elevation:          5 °      from horizontal",
      "  Angle of Wind to Bore:       -30°      degrees",
      "  Wind Speed:                  10       miles per hour",
      "  90° Crosswind Component:     5.0      miles per hour",
  };
  // Fifteen lines on rows 7 to 21, each compared up to its own length. The crosswind is 10 mph
  // times the sine of 30 degrees, 5.0, shown without the sign of the angle.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(row_text(view, static_cast<int>(7 + i)).substr(0, lines[i].size()), lines[i]);
  }
  EXPECT_TRUE(row_shows(view, 3, "7mm Rem Mag"));
  EXPECT_EQ(row_text(view, 24).substr(23, 33), " <<   Hit any key to return   >> ");
}

TEST_F(DatabaseScreen, HelpIsOnTheSemicolonAndTheKeyThatEndsItDoesNotActAgain) {
  write_numbered_database("kordax.dta", 25);
  // The semicolon opens the help and F1 ends it. F1 on this screen turns to the next page, so if
  // it were handled a second time the last label would be PAGE 2 instead of PAGE 1.
  keyboard.type({keys::enter, keys::of_char(';'), keys::f1, keys::of_char('x')});
  run_load_database(display, current_load);
  EXPECT_EQ(keyboard.times_shown(3, 30, "DATABASE HELP SCREEN"), 1);
  EXPECT_EQ(pages_seen(keyboard.shown), (std::vector<std::string>{"PAGE 1:10", "PAGE 1:10"}));
}

// Through the -d start-up option and through the menu's D command, a selected
// load is the one the next main table shows, with its own corrections.
TEST_F(DatabaseScreen, TheMainTableAfterSelectShowsTheSelectedLoadDerived) {
  struct Case {
    std::vector<const char*> arguments;
    std::vector<uint16_t> before_database;
  } cases[] = {
      {{"kordax", "-D"}, {}},
      {{"kordax"}, {keys::of_char('d')}},
  };
  for (const Case& c : cases) {
    TemporaryFolder each;
    LoadSlot start = seven_mm_slot();
    // The start-up load differs in name and velocity from the one in the database, so a table
    // still showing it would be noticed.
    set_field_text(start.text.cartridge, 30, "Start Load");
    set_field_text(start.text.muzzle_velocity, 5, "2500");
    // start.up holds the load image alone, the first 94 bytes of a record; the 95th is the status
    // byte of the database.
    write_whole_file("start.up", std::string(reinterpret_cast<const char*>(&start.text), 94));
    write_whole_file("kordax.dta", numbered_record_bytes(0) + seven_mm_record_bytes());
    keyboard.shown.clear();
    keyboard.type(keys::of_char(' '));  // ends the title screen
    for (uint16_t key : c.before_database) keyboard.type(key);
    keyboard.type({keys::enter, keys::of_char('s')});
    type_number("2");
    keyboard.type(keys::of_char('q'));
    run_program(display, program, static_cast<int>(c.arguments.size()), c.arguments.data());
    const TextScreen& table = keyboard.shown.back();
    EXPECT_TRUE(row_shows(table, 3, "7mm Rem Mag                  160 Grain"))
        << c.arguments.size();
    // 3000 ft/s less 2 inches of barrel (50) and the headwind part of 10 mph at 30 degrees
    EXPECT_EQ(row_text(table, 8).substr(4, 14), "   0      2937") << c.arguments.size();
    LoadSlot expected = current_load;
    derive_load(expected);
    store_zero_drop(expected);
    // The table starts with 0 yards on row 8 and goes on in steps of 25, so 250 yards is on row 8
    // + 250 / 25 = 18.
    EXPECT_EQ(row_text(table, 18).substr(14, 4),
              format_text("%4.0f", table_row(expected, 250).velocity));
    // On leaving, the program stores the working load in start.up, and by then that is the
    // selected one.
    EXPECT_EQ(read_whole_file("start.up"), seven_mm_record_bytes().substr(0, 94));
  }
}

// Both editors run on the working load (Esc leaving either still adds it), then
// the load as edited is appended.
TEST_F(DatabaseScreen, AddNewRunsBothEditorsThenAppendsTheWorkingLoad) {
  write_numbered_database("kordax.dta", 2);
  current_load = seven_mm_slot();
  parse_slot_fields(current_load);
  keyboard.type({keys::enter, keys::of_char('a')});
  keyboard.type_text("1234 ");  // altitude, over the old text
  // Esc ends the first editor; the second opens on the muzzle velocity, so the next text goes
  // there without any key to move.
  keyboard.type(keys::esc);
  keyboard.type_text("2950");  // muzzle velocity
  keyboard.type({keys::esc, keys::of_char('x')});
  run_load_database(display, current_load);
  EXPECT_EQ(keyboard.keys_left(), 0u);
  EXPECT_STREQ(current_load.text.altitude, "1234 ");
  EXPECT_STREQ(current_load.text.muzzle_velocity, "2950");
  std::string bytes = read_whole_file("kordax.dta");
  ASSERT_EQ(bytes.size(), 3 * load_record_size);
  // The expected record is built from the working load after the edits, so the two texts checked
  // above and the appended bytes must agree.
  LoadRecord added = record_from_load(current_load);
  EXPECT_EQ(bytes.substr(2 * load_record_size),
            std::string(reinterpret_cast<const char*>(&added), load_record_size));
  EXPECT_TRUE(row_shows(keyboard.shown.back(), 9, "3-   7mm Rem Mag"));
}
}  // namespace
