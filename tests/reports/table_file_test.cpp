// The File command: the name prompt, the file it writes and a file that cannot
// be written.
#include "reports/table_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/load_state.h"
#include "reports/report_fixtures.h"
#include "screen/keys.h"
#include "screen/text_screen.h"
#include "support/other_user.h"
#include "support/recorded_screen.h"

namespace {
// save_table_file offers the name in table_file_name and stores an accepted one back there, so the
// name carries over from call to call. The fixture therefore sets it afresh for each test,
// together with the sample load.
class TableFile : public ScreenTest {
 protected:
  TableFile() {
    std::strcpy(table_file_name, "default.log");
    use_sample_load();
  }
  TemporaryFolder folder;
};

// A line end at the close of the text adds no empty line, so the size is the number of lines
// written.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(TableFile, EnterAtOnceWritesDefaultLogForTheSampleLoad) {
  keyboard.type(keys::enter);
  save_table_file(current_load, table_file_name);
  EXPECT_EQ(read_whole_file("default.log"), report_fixture("sample_table_file.log"));
  // The prompt is still on the screen after the call, so the live screen can be checked without a
  // kept picture.
  EXPECT_EQ(screen_row_text(2).substr(0, 69),
            "    Enter a file name and extension or <ENTER> to accept DEFAULT.LOG.");
  EXPECT_EQ(screen_cell(2, 5).colour, 10);
  EXPECT_EQ(screen_text_at(3, 2, 3), "───");
  EXPECT_EQ(screen_text_at(6, 5, 2), "->");
  EXPECT_EQ(screen_cell(6, 5).colour, 30);
  EXPECT_EQ(screen_text_at(6, 9, 12), "default.log ");
  EXPECT_EQ(the_screen.colour, 15);
}

TEST_F(TableFile, NameTypedOnceIsOfferedAgain) {
  // Typing replaces what stands in the field, so the name is filled with blanks to the field's
  // twelve cells. Without them the end of "default.log" would stay behind it.
  keyboard.type_text("mine.txt    ");
  keyboard.type(keys::enter);
  save_table_file(current_load, table_file_name);
  std::string first = read_whole_file("mine.txt");
  EXPECT_EQ(first, report_fixture("sample_table_file.log"));
  // With the first file gone, finding it again below proves that the second call wrote it.
  std::remove("mine.txt");
  keyboard.type(keys::enter);
  save_table_file(current_load, table_file_name);
  EXPECT_EQ(screen_text_at(6, 9, 12), "mine.txt    ");
  EXPECT_EQ(read_whole_file("mine.txt"), first);
  struct stat info;
  // The name first offered was typed over, so no file may appear under it.
  EXPECT_NE(stat("default.log", &info), 0);
}

TEST_F(TableFile, EscOnlyEndsTheEdit) {
  keyboard.type_text("esc");
  keyboard.type(keys::esc);
  save_table_file(current_load, table_file_name);
  // The three letters replace the "def" of "default.log", which leaves "escault.log". The file is
  // written, so Esc accepts a valid name just as Enter does.
  EXPECT_EQ(read_whole_file("escault.log"), report_fixture("sample_table_file.log"));
}

TEST_F(TableFile, NameIsFoundWithoutRegardToCase) {
  // The old file has the name in capitals while the one offered is in small letters. The table
  // must replace this file under its own spelling and not make a second one beside it. The last
  // check needs a file system that tells the two spellings apart.
  write_whole_file("DEFAULT.LOG", "old");
  keyboard.type(keys::enter);
  save_table_file(current_load, table_file_name);
  EXPECT_EQ(read_whole_file("DEFAULT.LOG"), report_fixture("sample_table_file.log"));
  struct stat info;
  EXPECT_NE(stat("default.log", &info), 0);
}

TEST_F(TableFile, StepOfHundredRunsToThousandYards) {
  set_field_text(current_load.text.step_distance, sizeof current_load.text.step_distance, "100");
  parse_slot_fields(current_load);
  keyboard.type(keys::enter);
  save_table_file(current_load, table_file_name);
  std::vector<std::string> lines = lines_of(read_whole_file("default.log"));
  // Eleven heading lines come first, then the rows from 0 to 1000 in steps of 100, which are
  // eleven too. Row n is therefore lines[11 + n]: 100 yards is lines[12] and 1000 yards lines[21].
  ASSERT_EQ(lines.size(), 11u + 11u);
  EXPECT_EQ(lines[11].substr(0, 30), "  0      2800.00   2610.80    ");
  EXPECT_EQ(lines[11].substr(30, 7), "0.00000");
  EXPECT_EQ(lines[12].substr(0, 3), "100");
  EXPECT_EQ(lines[21].substr(0, 5), "1000 ");
}

TEST_F(TableFile, LoadThatCannotFlyWritesNoNumbersOfTheModel) {
  set_field_text(current_load.text.ballistic_coefficient,
                 sizeof current_load.text.ballistic_coefficient, "");
  parse_slot_fields(current_load);
  derive_load(current_load);
  keyboard.type(keys::enter);
  save_table_file(current_load, table_file_name);
  std::string text = read_whole_file("default.log");
  // The rows are all there, with dashes where the numbers would be.
  EXPECT_EQ(lines_of(text).size(), 22u);
  EXPECT_EQ(text.find("nan"), std::string::npos);
  EXPECT_EQ(text.find("inf"), std::string::npos);
}

TEST_F(TableFile, OddLoadsWriteEveryNumberWholeAndNoNumberAsDashes) {
  for (const OddReportLoad& odd : odd_report_loads) {
    SCOPED_TRACE(odd.what);
    use_odd_report_load(current_load, odd);
    // The same name is accepted on each pass and the file is not removed in between. The count of
    // 22 below thus also shows that a table replaces the one before and is not added to it.
    keyboard.type(keys::enter);
    save_table_file(current_load, table_file_name);
    std::string text = read_whole_file("default.log");
    EXPECT_TRUE(shows_no_nan_or_inf(text));
    std::vector<std::string> lines = lines_of(text);
    ASSERT_EQ(lines.size(), 22u);
    // An empty text means that this load has no row to compare, and then only the checks above
    // apply.
    if (*odd.table_file_row != '\0') {
      // After eleven heading lines the sample's rows are 0, 50 and 100 yards, so the 100-yard row
      // is lines[13].
      EXPECT_EQ(lines[13], odd.table_file_row);
    }
  }
}

TEST_F(TableFile, FileThatCannotBeCreatedIsReportedWithTheReason) {
  // A folder of that name cannot be opened for writing, not even by root, so this failure does not
  // depend on who runs the tests.
  mkdir("table.log", 0755);
  keyboard.type_text("table.log   ");
  // Enter accepts the name and the x answers the message. The check that no keys are left shows
  // that the message did wait for one.
  keyboard.type({keys::enter, keys::of_char('x')});
  save_table_file(current_load, table_file_name);
  EXPECT_EQ(keyboard.keys_left(), 0u);
  EXPECT_NE(screen_row_text(13).find("UNABLE TO WRITE THE TABLE FILE table.log"),
            std::string::npos);
  EXPECT_NE(screen_row_text(14).find(std::strerror(EISDIR)), std::string::npos);
  EXPECT_EQ(the_screen.colour, 15);
  EXPECT_EQ(the_screen.background, 1);
}

// A table file the user made read-only is not replaced, though the folder would let
// a new file take its place: the framed message gives the file's reason.
TEST_F(TableFile, AWriteProtectedTableFileIsNotReplaced) {
  // Root is not held back by the file's mode, so the call has to run as another user, and only
  // root can switch to one.
  if (!can_switch_user()) GTEST_SKIP() << "switching users needs root";
  write_whole_file("default.log", "kept");
  chmod("default.log", 0444);
  // Anyone may now create or rename files in the folder, so a refusal can only come from the mode
  // of the file itself.
  chmod(".", 0777);
  keyboard.type({keys::enter, keys::of_char('x')});
  OtherUserResult result = run_as_other_user([this](std::string& shown) {
    save_table_file(current_load, table_file_name);
    // The two rows of the message are taken while running as the other user and are read
    // afterwards from result.error.
    shown = screen_row_text(13) + "|" + screen_row_text(14);
    return true;
  });
  ASSERT_TRUE(result.ran);
  EXPECT_NE(result.error.find("UNABLE TO WRITE THE TABLE FILE default.log"), std::string::npos)
      << result.error;
  EXPECT_NE(result.error.find(std::strerror(EACCES)), std::string::npos) << result.error;
  EXPECT_EQ(read_whole_file("default.log"), "kept");
}

// The program's own data files are refused, named in any case, by a path, through a
// link, as the same file by a hard link or as the file a data file links to, as the
// database prompt refuses a name: "<-ERROR" and the name asked again.
TEST_F(TableFile, NameOfOneOfTheProgramsDataFilesIsRefusedAndAskedAgain) {
  // The links set up here give the same data files other names. "notes.txt" and "default.log" lead
  // to START.UP, "kept/old.log" to kordax.dta, and "backup.log" is the file that bdata.bak points
  // to. None of these four looks like a data file by its name.
  write_whole_file("START.UP", "the working load");
  write_whole_file("kordax.dta", "a database");
  symlink("START.UP", "notes.txt");
  link("START.UP", "default.log");
  mkdir("kept", 0755);
  link("kordax.dta", "kept/old.log");
  write_whole_file("backup.log", "the backup");
  symlink("backup.log", "bdata.bak");
  // The names have twelve characters, blanks included, to cover the whole field. "new.dta" and
  // "rifle.dbr" do not exist in the folder, so they must be refused for their endings alone.
  for (const char* name :
       {"start.up    ", "Kordax.DTA  ", "new.dta     ", "./START.UP  ", "rifle.dbr   ",
        "BDATA.BAK   ", "notes.txt   ", "default.log ", "kept/old.log", "backup.log  "}) {
    SCOPED_TRACE(name);
    std::set<std::string> entries = folder_entries();
    // The pass before left "table.txt" as the accepted name, so the offered name is put back.
    std::strcpy(table_file_name, "default.log");
    keyboard.type_text(name);
    keyboard.type(keys::enter);
    // The second answer is queued beforehand, since the call does not return until it has a name
    // it accepts.
    keyboard.type_text("table.txt   ");
    keyboard.type(keys::enter);
    save_table_file(current_load, table_file_name);
    // The refusal is gone from the screen by the time the call returns, so it is looked up among
    // the pictures kept at each key.
    const TextScreen* refused = keyboard.first_shown(6, 22, "<-ERROR");
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(cell_at(*refused, 6, 22).colour, 30);
    EXPECT_EQ(text_at(*refused, 6, 9, 12), name);
    // On the live screen the mark has been wiped again, once a good name was given.
    EXPECT_EQ(screen_text_at(6, 22, 7), "       ");
    EXPECT_EQ(read_whole_file("START.UP"), "the working load");
    EXPECT_EQ(read_whole_file("kordax.dta"), "a database");
    EXPECT_EQ(read_whole_file("backup.log"), "the backup");
    EXPECT_EQ(read_whole_file("table.txt"), report_fixture("sample_table_file.log"));
    // Without this the list of the folder would differ by the accepted table. With it, an equal
    // list shows that the refused name left nothing behind.
    std::remove("table.txt");
    EXPECT_EQ(folder_entries(), entries);
    // Old pictures would let the next pass find this refusal in place of its own.
    keyboard.shown.clear();
  }
}

// Esc on a refused name leaves without a table, and the name offered next time is
// the one last accepted.
TEST_F(TableFile, EscOnARefusedNameWritesNothing) {
  write_whole_file("start.up", "the working load");
  keyboard.type_text("mine.txt    ");
  keyboard.type(keys::enter);
  save_table_file(current_load, table_file_name);
  keyboard.type_text("start.up    ");
  // No Enter is needed: the Esc ends the edit, the name is refused, and the same Esc then leaves
  // without asking again. On a valid name it would have written the table.
  keyboard.type(keys::esc);
  save_table_file(current_load, table_file_name);
  EXPECT_EQ(read_whole_file("start.up"), "the working load");
  keyboard.type(keys::enter);
  save_table_file(current_load, table_file_name);
  // The third call offers the name accepted by the first, so the refused "start.up" was not
  // stored.
  EXPECT_EQ(screen_text_at(6, 9, 12), "mine.txt    ");
}
}  // namespace
