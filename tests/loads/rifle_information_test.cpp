// The Rifle command: rifle.dbr's records, the search by cartridge name, the
// view and its print, and the entry screen that appends a record.
#include "loads/rifle_information.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/load_state.h"
#include "loads/rifle_file.h"
#include "screen/field_editor.h"
#include "screen/keys.h"
#include "screen/text_screen.h"
#include "support/recorded_screen.h"
#include "support/test_folder.h"

namespace {
// Blanks fill the name to 29 characters, as in a record's cartridge field. They count in the
// search, so a shorter literal would not match.
const char sample_cartridge[] = ".308 Winchester              ";

// The text must not be longer than the width: the subtraction is unsigned and would wrap to a huge
// count.
std::string padded(const std::string& text, std::size_t width) {
  return text + std::string(width - text.size(), ' ');
}

// Copies the terminating zero too and checks no bounds, so a text needs a field at least one byte
// longer than itself: 29 characters for a field of 30.
void put(char* field, const std::string& text) {
  std::memcpy(field, text.c_str(), text.size() + 1);
}

// The record starts zeroed, so bytes that no field text sets, the reserved ones among them, are
// the same in every record. The cartridge is stored just as given, unlike the padded fields, which
// lets a test write names that differ only in trailing blanks.
RifleRecord rifle(const std::string& cartridge, const std::string& maker) {
  RifleRecord record{};
  put(record.cartridge, cartridge);
  put(record.rifle_maker, padded(maker, 29));
  put(record.rifle_model, padded("Model 70", 29));
  put(record.scope_maker, padded("Leupold", 29));
  put(record.scope_model, padded("VX-3 3.5-10x40", 29));
  put(record.barrel_length, "24");
  put(record.serial_number, padded("G1234567", 29));
  for (int line = 0; line < 5; ++line) {
    put(record.comments[line], padded("comment " + std::to_string(line + 1), 74));
  }
  return record;
}

// The file holds records as they lie in memory, so these bytes serve both to write a test file and
// to compare with one.
std::string bytes_of(const RifleRecord& record) {
  return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// For a text of blanks only, the search returns npos; adding 1 wraps it to 0 and the whole text is
// erased.
std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

class Rifles : public ScreenTest {
 protected:
  // The printer is redirected to a file that the print tests can read back. The variable belongs
  // to the whole process, so the destructor removes it again before other tests run.
  Rifles() {
    setenv("KORDAX_PRINTER", "rifle.prn", 1);
    use_sample_load();
  }
  ~Rifles() override { unsetenv("KORDAX_PRINTER"); }

  // An empty list still writes the file, with no records in it. The command then goes straight to
  // the offer of entry instead of asking whether to create the file.
  void write_rifles(std::initializer_list<RifleRecord> records) {
    std::string bytes;
    for (const RifleRecord& record : records) bytes += bytes_of(record);
    write_whole_file("rifle.dbr", bytes);
  }
  // Runs the command with the keys given; the screen is kept as it was when
  // the last of them was asked for.
  TextScreen run_rifle(std::initializer_list<uint16_t> keys) {
    // The keys are queued before the command runs, so the list must carry it to its end. At least
    // one must be asked for, or there is no last screen to return. A key left over means the
    // command ended sooner than the test expects.
    keyboard.type(keys);
    show_rifle_information(display, current_load);
    EXPECT_EQ(keyboard.keys_left(), 0u);
    return keyboard.shown.back();
  }
  // As a member, the folder exists before the constructor's body runs and is removed only after
  // the destructor's body.
  TemporaryFolder folder;
};

// Records go to the file as raw bytes, so a moved field would make existing files unreadable. Each
// text field has room for its characters and a zero: 29 + 1 = 30 for a name, 2 + 1 = 3 for the
// barrel length, 74 + 1 = 75 for a comment, hence 183 + 4 * 75 = 483 for the last comment.
TEST(RifleRecordLayout, FieldsLieAtTheirOffsets) {
  struct Case {
    std::size_t offset, expected;
  } cases[] = {
      {offsetof(RifleRecord, cartridge), 0},       {offsetof(RifleRecord, rifle_maker), 30},
      {offsetof(RifleRecord, rifle_model), 60},    {offsetof(RifleRecord, scope_maker), 90},
      {offsetof(RifleRecord, scope_model), 120},   {offsetof(RifleRecord, barrel_length), 150},
      {offsetof(RifleRecord, serial_number), 153}, {offsetof(RifleRecord, comments), 183},
      {offsetof(RifleRecord, comments[4]), 483},   {offsetof(RifleRecord, reserved), 558},
  };
  for (const Case& c : cases) EXPECT_EQ(c.offset, c.expected);
}

// A search that runs past a tenth of a second says why the program waits, once; a quick
// one shows nothing between the main screen and the rifle.
TEST_F(Rifles, ALongSearchShowsStandByOnce) {
  RifleRecord other = rifle(".30-06 Springfield", "Remington");
  std::string bytes;
  for (int k = 0; k < 10000; ++k) bytes += bytes_of(other);  // five pieces of the file read
  write_whole_file("rifle.dbr", bytes + bytes_of(rifle(sample_cartridge, "Winchester")));
  // With 40 milliseconds a piece the tenth of a second is passed at the third piece (120). With
  // 200 it is passed at the first, and the pieces after it must not bring the box up again.
  struct Case {
    long long milliseconds_a_piece;
    int stand_by_boxes;
  } cases[] = {{0, 0}, {40, 1}, {200, 1}};
  for (const Case& c : cases) {
    // The three cases share one keyboard, so screens presented in an earlier case would be counted
    // again.
    keyboard.presented.clear();
    keyboard.clock_step_milliseconds = c.milliseconds_a_piece;
    TextScreen shown = run_rifle({keys::esc});
    EXPECT_NE(row_text(shown, 3).find("SELECTED RIFLE INFORMATION"), std::string::npos)
        << c.milliseconds_a_piece;
    // Each presented screen that shows the box counts, so presenting it a second time fails the
    // test as well.
    int boxes = 0;
    for (const TextScreen& screen : keyboard.presented) {
      if (row_text(screen, 13).find("STAND BY....  SEARCHING!") != std::string::npos) ++boxes;
    }
    EXPECT_EQ(boxes, c.stand_by_boxes) << c.milliseconds_a_piece;
  }
}

TEST_F(Rifles, MissingFileIsNotCreatedWithoutYes) {
  TextScreen shown = run_rifle({keys::of_char('n')});
  EXPECT_EQ(text_at(shown, 13, 22, 36), "RIFLE.DBR not found... Create (Y/N)?");
  // stat returns 0 when the file exists, so anything else here means that none was made.
  struct stat info;
  EXPECT_NE(stat("rifle.dbr", &info), 0);
}

// Y creates the file and Esc then declines the entry, so the screen kept is the offer itself and
// the new file stays empty.
TEST_F(Rifles, FreshFileLeadsStraightToTheOfferOfEntry) {
  TextScreen shown = run_rifle({keys::of_char('Y'), keys::esc});
  EXPECT_EQ(read_whole_file("rifle.dbr"), "");
  // Centred with its line end counted, as the program has always placed it.
  EXPECT_EQ(text_at(shown, 13, 12, 56), "  There is no current rifle defined for this load...    ");
  EXPECT_NE(row_text(shown, 14).find("Do you wish to enter one?"), std::string::npos);
  EXPECT_EQ(text_at(shown, 20, 30, 7), "<<Yes>>");
  EXPECT_EQ(text_at(shown, 20, 45, 6), "<<No>>");
  // Only the key letters are checked for this colour: Y stands two columns after the start at 30,
  // N two after the start at 45.
  EXPECT_EQ(cell_at(shown, 20, 32).colour, 12);
  EXPECT_EQ(cell_at(shown, 20, 47).colour, 12);
  EXPECT_EQ(cell_at(shown, 20, 30).background, 0);
}

// The second record matches in capitals and the third matches exactly. The second must win, since
// the order in the file decides and not the closer spelling.
TEST_F(Rifles, FirstRecordOfTheLoadIsShownWhateverItsCase) {
  write_rifles({rifle(".30-06 Springfield           ", "Remington"),
                rifle(".308 WINCHESTER              ", "Winchester"),
                rifle(sample_cartridge, "Sako")});
  const TextScreen shown = run_rifle({keys::esc});
  EXPECT_EQ(trimmed(row_text(shown, 7)), "    Cartridge:                    .308 WINCHESTER");
  EXPECT_EQ(trimmed(row_text(shown, 9)), "    Rifle Manufacturer:           Winchester");
  EXPECT_EQ(trimmed(row_text(shown, 11)), "    Rifle Serial No.              G1234567");
  EXPECT_EQ(trimmed(row_text(shown, 12)), "    Barrel Length:                24");
  EXPECT_EQ(trimmed(row_text(shown, 14)), "    Scope Model:                  VX-3 3.5-10x40");
  EXPECT_EQ(trimmed(row_text(shown, 16)), "    COMMENTS...");
  EXPECT_EQ(trimmed(row_text(shown, 22)), "    comment 5");
  EXPECT_EQ(cell_at(shown, 9, 35).colour, 14);
  EXPECT_EQ(cell_at(shown, 9, 5).colour, 15);
  EXPECT_EQ(cell_at(shown, 18, 5).colour, 14);
  EXPECT_EQ(text_at(shown, 24, 67, 9), "<<Print>>");
}

// The stored name has 15 characters and the load's has 29, so the search fails and n declines the
// offer of entry.
TEST_F(Rifles, NameDifferingByTrailingBlanksIsAnotherCartridge) {
  write_rifles({rifle(".308 Winchester", "Winchester")});
  const TextScreen shown = run_rifle({keys::of_char('n')});
  EXPECT_NE(row_text(shown, 13).find("There is no current rifle"), std::string::npos);
}

// The form has eleven fields: six about the rifle and scope, then five comments. Enter, Esc and
// Down each end a field here, and ending the eleventh stores the record. The cartridge is not
// typed but comes from the load.
TEST_F(Rifles, EnteredRecordIsAppendedAndFoundNext) {
  write_rifles({rifle(".30-06 Springfield           ", "Remington")});
  keyboard.type(keys::of_char('y'));
  keyboard.type_text("Tikka");
  keyboard.type({keys::enter, keys::of_char('T'), keys::esc});  // Esc moves on too
  keyboard.type_text("22");
  keyboard.type(keys::down);
  for (int field = 4; field <= 11; ++field) keyboard.type(keys::enter);
  show_rifle_information(display, current_load);
  EXPECT_EQ(keyboard.keys_left(), 0u);

  std::string file = read_whole_file("rifle.dbr");
  // This must stop the test on failure, because the copy below would read past the end of a
  // shorter file.
  ASSERT_EQ(file.size(), 2 * sizeof(RifleRecord));
  RifleRecord added;
  std::memcpy(&added, file.data() + sizeof(RifleRecord), sizeof added);
  EXPECT_STREQ(added.cartridge, sample_cartridge);
  EXPECT_STREQ(added.rifle_maker, padded("Tikka", 29).c_str());
  EXPECT_STREQ(added.rifle_model, padded("T", 29).c_str());
  EXPECT_STREQ(added.barrel_length, "22");
  // A field passed over with Enter is stored as blanks to its full width, not as an empty text.
  EXPECT_STREQ(added.serial_number, std::string(29, ' ').c_str());
  EXPECT_STREQ(added.comments[4], std::string(74, ' ').c_str());

  // The same load now finds its record, so the view appears where the first run offered an entry.
  const TextScreen shown = run_rifle({keys::esc});
  EXPECT_EQ(trimmed(row_text(shown, 9)), "    Rifle Manufacturer:           Tikka");
  EXPECT_EQ(trimmed(row_text(shown, 12)), "    Barrel Length:                22");
}

// Up goes back to the field above, as in every other form; from the first it stays.
TEST_F(Rifles, UpGoesBackAFieldOnTheEntryScreen) {
  write_rifles({});
  keyboard.type(keys::of_char('y'));
  keyboard.type_text("Tikka");
  // The first Up returns from the model to the maker and the second has nowhere to go. Ctrl-U then
  // empties the field, so that nothing of Tikka remains behind the shorter Sako.
  keyboard.type({keys::enter, keys::up, keys::up, keys::ctrl_u});
  keyboard.type_text("Sako");
  // Up leaves the barrel length half typed and returns to the model, where 85 replaces the M.
  keyboard.type({keys::enter, keys::of_char('M'), keys::enter, keys::of_char('2'), keys::up});
  keyboard.type_text("85");
  // Ten Enters, as the cursor is back on the second of the eleven fields.
  for (int field = 2; field <= 11; ++field) keyboard.type(keys::enter);
  show_rifle_information(display, current_load);
  EXPECT_EQ(keyboard.keys_left(), 0u);

  std::string file = read_whole_file("rifle.dbr");
  ASSERT_EQ(file.size(), sizeof(RifleRecord));
  RifleRecord added;
  std::memcpy(&added, file.data(), sizeof added);
  EXPECT_STREQ(added.rifle_maker, padded("Sako", 29).c_str());
  EXPECT_STREQ(added.rifle_model, padded("85", 29).c_str());
  // The 2 typed before going up was kept and filled to the field's two characters.
  EXPECT_STREQ(added.barrel_length, "2 ");
}

TEST_F(Rifles, EntryScreenShowsItsLabelsAndMarker) {
  write_rifles({});
  keyboard.type({keys::of_char('y')});
  for (int field = 1; field <= 11; ++field) keyboard.type(keys::enter);
  show_rifle_information(display, current_load);
  // The first field of the entry screen
  const TextScreen shown = keyboard.first_screen_showing(3, "RIFLE INFORMATION ENTRY SCREEN");
  EXPECT_EQ(trimmed(row_text(shown, 7)), "    .308 Winchester");
  EXPECT_EQ(text_at(shown, 10, 5, 25), "Enter Rifle Manufacturer:");
  EXPECT_EQ(text_at(shown, 10, 31, 2), "->");
  EXPECT_EQ(cell_at(shown, 10, 31).colour, 30);
  EXPECT_EQ(trimmed(row_text(shown, 17)),
            "Comments.... Enter up to 5 lines, hit <ENTER> to proceed to the next line");
  EXPECT_EQ(trimmed(row_text(shown, 25)), "Type new value, or <ENTER> to accept");
  EXPECT_EQ(cell_at(shown, 25, 1).colour, 12);
}

TEST_F(Rifles, PrintHasNoLineEndAfterTheLastComment) {
  write_rifles({rifle(sample_cartridge, "Winchester")});
  // The p alone ends the command: no further key is asked for after printing.
  run_rifle({keys::of_char('p')});
  EXPECT_EQ(read_whole_file("rifle.prn"),
            "RIFLE INFORMATION\n\n\r"
            "Cartridge:            .308 Winchester              \n\n\r"
            "Rifle Manufacturer:   Winchester                   \n\r"
            "Rifle Model:          Model 70                     \n\r"
            "Serial Number:        G1234567                     \n\r"
            "Barrel Length:        24\n\n\r"
            "Scope Manufacturer:   Leupold                      \n\r"
            "Scope Model:          VX-3 3.5-10x40               \n\n\r"
            " COMMENTS\n\n\r" +
                padded("comment 1", 74) + "\n\r" + padded("comment 2", 74) + "\n\r" +
                padded("comment 3", 74) + "\n\r" + padded("comment 4", 74) + "\n\r" +
                padded("comment 5", 74));
  // The box is still on the display after the command returns; it is not erased on leaving.
  EXPECT_NE(screen_row_text(display.screen, 13).find("STAND BY....  PRINTING!"), std::string::npos);
}

TEST_F(Rifles, GivingUpAtTheNotReadyPrinterPrintsNothing) {
  // The folder in this path does not exist, so the printer file cannot be opened. Esc at the
  // message gives up instead of trying again.
  setenv("KORDAX_PRINTER", "missing/rifle.prn", 1);
  write_rifles({rifle(sample_cartridge, "Winchester")});
  const TextScreen shown = run_rifle({keys::of_char('P'), keys::esc});
  EXPECT_EQ(text_at(shown, 24, 15, 50), "PRINTER NOT READY - SET UP PRINTER AND HIT ANY KEY");
}
}  // namespace

namespace {
// A long file is searched to its end, in pieces: the first record of the load is
// found wherever it lies, and a piece of a record at the end is no record.
TEST_F(Rifles, TheFirstRecordOfTheLoadIsFoundAnywhereInALongFile) {
  // Every record from first_match on bears the load's name, and its maker carries its index, so a
  // search that skips a match returns a higher number. 2047 and 2048 lie on either side of a
  // multiple of 2048, where reading in pieces could lose or repeat a record.
  struct Case {
    int first_match;  // -1: only the piece at the end names the load
    const char* maker;
  } cases[] = {
      {0, "Maker 0"}, {2047, "Maker 2047"}, {2048, "Maker 2048"}, {4999, "Maker 4999"}, {-1, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first_match);
    std::string bytes;
    for (int k = 0; k < 5000; ++k) {
      bool belongs = c.first_match >= 0 && k >= c.first_match;
      // The other records differ from the load's name only by the missing trailing blanks, so they
      // must be passed over.
      bytes += bytes_of(rifle(belongs ? ".308 WINCHESTER              " : ".308 Winchester",
                              "Maker " + std::to_string(k)));
    }
    // These 300 bytes hold the complete cartridge and maker but not a whole record. In the last
    // case they are the only match, and the search must still report not_found.
    bytes += bytes_of(rifle(sample_cartridge, "Piece")).substr(0, 300);
    write_whole_file("rifle.dbr", bytes);
    Result<RifleSearch> search = find_rifle(sample_cartridge);
    ASSERT_TRUE(search) << search.error();
    ASSERT_EQ(search.value().found, c.first_match >= 0 ? RifleFound::found : RifleFound::not_found);
    if (c.first_match >= 0) {
      EXPECT_EQ(trimmed(search.value().record.rifle_maker), c.maker);
    }
  }
}

// The names tried have 29, 29, 15 and 30 characters against the 29 stored. The last shows that a
// name too long for the field is not cut to fit before comparing.
TEST_F(Rifles, TheSearchIgnoresCaseButTrailingBlanksCount) {
  write_whole_file("rifle.dbr", bytes_of(rifle(sample_cartridge, "Winchester")));
  const struct {
    const char* cartridge;
    RifleFound found;
  } cases[] = {
      {sample_cartridge, RifleFound::found},
      {".308 WINCHESTER              ", RifleFound::found},
      {".308 Winchester", RifleFound::not_found},
      {".308 Winchester               ", RifleFound::not_found},
  };
  for (const auto& c : cases) {
    Result<RifleSearch> search = find_rifle(c.cartridge);
    ASSERT_TRUE(search) << search.error();
    EXPECT_EQ(search.value().found, c.found) << '"' << c.cartridge << '"';
  }
}

TEST_F(Rifles, RecordAppendedAfterAPartialOneLandsOnTheRecordBoundary) {
  RifleRecord first = rifle(".30-06 Springfield           ", "Remington");
  write_whole_file("rifle.dbr", bytes_of(first) + std::string(100, 'x'));
  RifleRecord second = rifle(sample_cartridge, "Tikka");
  Result<> appended = append_rifle(second);
  ASSERT_TRUE(appended) << appended.error();
  // The 100 stray bytes are gone. Had the new record been put after them, it would start 100 bytes
  // off the boundary and the search, which steps by whole records, would miss it.
  EXPECT_EQ(read_whole_file("rifle.dbr"), bytes_of(first) + bytes_of(second));
  Result<RifleSearch> search = find_rifle(sample_cartridge);
  ASSERT_TRUE(search) << search.error();
  EXPECT_EQ(search.value().found, RifleFound::found);
  EXPECT_STREQ(search.value().record.rifle_maker, padded("Tikka", 29).c_str());
}
}  // namespace
