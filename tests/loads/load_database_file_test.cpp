// Load database files: record bytes, counting, pages, appending and deleting.
#include "loads/load_database_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "loads/database_fixtures.h"
#include "support/other_user.h"
#include "support/test_folder.h"

namespace {
namespace fs = std::filesystem;

// Deletes as the screen does: from the file as its page was listed just before.
Result<> delete_listed(const std::string& file_name, long page, int position) {
  return delete_record(file_name, page, position, read_page(file_name, page).stamp);
}

// What a step that should fail said; "done" when it did not fail.
std::string refusal(const Result<>& result) {
  return result ? "done" : result.error();
}

// Two appends to a file that does not exist yet must give exactly 190 bytes: the two 95-byte
// records end to end, with nothing before, between or after them.
TEST(DatabaseRecord, IsTheLoadImageAndStatusByteByteForByte) {
  TemporaryFolder folder;
  ASSERT_EQ(seven_mm_record_bytes().size(), 95u);
  LoadRecord record = record_from_load(seven_mm_slot());
  ASSERT_TRUE(append_record("kordax.dta", record));
  ASSERT_TRUE(append_record("kordax.dta", record));
  EXPECT_EQ(read_whole_file("kordax.dta"), seven_mm_record_bytes() + seven_mm_record_bytes());
}

TEST(DatabaseRecord, JunkAfterEachNulIsIgnoredAndAPartialRecordIsNotCounted) {
  TemporaryFolder folder;
  // The two records differ only in the byte that fills the space behind each text's NUL. With the
  // 50 loose bytes the file has 240, and 240 / 95 gives two whole records.
  write_whole_file("junk.dta", seven_mm_record_bytes('\xEE') + seven_mm_record_bytes('Z') +
                                   std::string(50, 'x'));
  EXPECT_EQ(record_count("junk.dta"), 2);
  RecordPage page = read_page("junk.dta", 0);
  ASSERT_EQ(page.count, 2);
  EXPECT_TRUE(page.end_reached);
  LoadSlot expected = seven_mm_slot();
  for (int i = 0; i < page.count; ++i) {
    LoadSlot slot{};
    load_from_record(page.records[i], slot);
    EXPECT_EQ(std::memcmp(&slot.text, &expected.text, load_image_size), 0) << i;
  }
  LoadRecord second;
  ASSERT_TRUE(read_record("junk.dta", 0, 2, second));
  EXPECT_STREQ(second.image.wind_angle, "-30");
  EXPECT_STREQ(second.image.cartridge, "7mm Rem Mag                  ");
}

TEST(DatabaseRecord, CopiesTextsIntoASlotAndNothingElse) {
  LoadSlot slot{};
  // The 9 is a marker: the record's own coefficient text is another number, so a copy that also
  // parsed the texts would overwrite it.
  slot.ballistic_coefficient = 9;
  load_from_record(record_from_load(seven_mm_slot()), slot);
  EXPECT_STREQ(slot.text.muzzle_velocity, "3000");
  EXPECT_EQ(slot.ballistic_coefficient, 9);
}

TEST(DatabaseFile, CountsWholeRecordsAndListsPagesOfTen) {
  TemporaryFolder folder;
  // The count is bytes / 95 rounded down: 94 gives 0, 1000 gives 10 with 50 bytes left over.
  // end_reached means that the page ran out of whole records before ten were listed, so exactly
  // ten records leave it false on page 0 and true on the empty page 1. A page far past the end,
  // such as 7 of a file of 25 records, is empty and no error.
  struct Case {
    std::size_t bytes;
    long count;
    long page;
    int listed;
    bool end_reached;
  } cases[] = {
      {0, 0, 0, 0, true},      {94, 0, 0, 0, true},    {95, 1, 0, 1, true},
      {950, 10, 0, 10, false}, {950, 10, 1, 0, true},  {1000, 10, 0, 10, false},
      {1000, 10, 1, 0, true},  {2375, 25, 2, 5, true}, {2375, 25, 7, 0, true},
  };
  for (const Case& c : cases) {
    std::string bytes;
    for (int k = 0; bytes.size() < c.bytes; ++k) bytes += numbered_record_bytes(k);
    bytes.resize(c.bytes);
    write_whole_file("some.dta", bytes);
    EXPECT_EQ(record_count("some.dta"), c.count) << c.bytes;
    RecordPage page = read_page("some.dta", c.page);
    EXPECT_EQ(page.count, c.listed) << c.bytes << " page " << c.page;
    EXPECT_EQ(page.end_reached, c.end_reached) << c.bytes << " page " << c.page;
    if (page.count > 0) {
      EXPECT_EQ(cartridge_of(page.records[0]), "Load " + std::to_string(c.page * 10));
    }
  }
}

TEST(DatabaseFile, AMissingFileCountsNothingAndIsCreatedEmptyWhenListed) {
  TemporaryFolder folder;
  // Counting comes first because it must not create the file; the read_page below does, and after
  // it the difference could no longer be seen.
  EXPECT_EQ(record_count("new.dta"), 0);
  EXPECT_FALSE(fs::exists("new.dta"));
  RecordPage page = read_page("new.dta", 0);
  EXPECT_EQ(page.count, 0);
  EXPECT_TRUE(page.end_reached);
  EXPECT_TRUE(fs::exists("new.dta"));
  EXPECT_EQ(fs::file_size("new.dta"), 0u);
  LoadRecord record;
  EXPECT_FALSE(read_record("new.dta", 0, 1, record));
}

TEST(DatabaseFile, RecordsAreFoundByPageAndPosition) {
  TemporaryFolder folder;
  write_numbered_database("kordax.dta", 4);
  ASSERT_TRUE(append_record("kordax.dta", record_from_load(seven_mm_slot())));
  LoadRecord record;
  ASSERT_TRUE(read_record("kordax.dta", 0, 5, record));
  EXPECT_EQ(cartridge_of(record), "7mm Rem Mag");
  write_numbered_database("kordax.dta", 25);
  // Pages count from 0 and positions from 1, so page 1, position 3 is index 1 * 10 + 3 - 1 = 12.
  // Page 2, position 6 would be index 25, one past the last of 25 records, and is refused.
  ASSERT_TRUE(read_record("kordax.dta", 1, 3, record));
  EXPECT_EQ(cartridge_of(record), "Load 12");
  EXPECT_FALSE(read_record("kordax.dta", 2, 6, record));
}

TEST(DatabaseFile, AnAddedRecordFollowsTheLastWholeRecord) {
  TemporaryFolder folder;
  // The new record has to start at byte 190, right over the 50 loose bytes. Added behind them
  // instead, it would sit off the 95-byte grid and be read as a mixed record.
  write_whole_file("kordax.dta",
                   numbered_record_bytes(0) + numbered_record_bytes(1) + std::string(50, 'x'));
  ASSERT_TRUE(append_record("kordax.dta", record_from_load(seven_mm_slot())));
  EXPECT_EQ(read_whole_file("kordax.dta"),
            numbered_record_bytes(0) + numbered_record_bytes(1) + seven_mm_record_bytes());
}

TEST(DatabaseFile, AppendingToAFolderEntryThatIsNoFileReportsWhy) {
  TemporaryFolder folder;
  fs::create_directory("dir.dta");
  EXPECT_EQ(refusal(append_record("dir.dta", record_from_load(seven_mm_slot()))),
            "Cannot add to DIR.DTA: Is a directory");
}

TEST(DatabaseDelete, RemovesOneRecordKeepsTheOthersInOrderAndBacksUpTheOldFile) {
  TemporaryFolder folder;
  write_numbered_database("kordax.dta", 25);
  // The 30 loose bytes tell the two results apart: the backup is a byte for byte copy and keeps
  // them, while the rewritten database holds whole records and drops them. Page 1, position 3 is
  // record 12, the one left out of the expected bytes.
  std::string old_bytes = read_whole_file("kordax.dta") + std::string(30, 'p');
  write_whole_file("kordax.dta", old_bytes);
  Result<> deleted = delete_listed("kordax.dta", 1, 3);
  ASSERT_TRUE(deleted) << deleted.error();
  std::string expected;
  for (int k = 0; k < 25; ++k) {
    if (k != 12) expected += numbered_record_bytes(k);
  }
  EXPECT_EQ(read_whole_file("kordax.dta"), expected);
  EXPECT_EQ(read_whole_file("bdata.bak"), old_bytes);
  EXPECT_EQ(folder_entries(), (std::set<std::string>{"bdata.bak", "kordax.dta"}));
}

TEST(DatabaseDelete, KeepsTheDatabasePermissions) {
  TemporaryFolder folder;
  write_numbered_database("kordax.dta", 3);
  fs::permissions("kordax.dta", fs::perms::owner_read | fs::perms::owner_write);
  Result<> deleted = delete_listed("kordax.dta", 0, 1);
  ASSERT_TRUE(deleted) << deleted.error();
  EXPECT_EQ(fs::status("kordax.dta").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

// Each step of a delete made to fail: the database stays as it was and the
// reason names the step and the system's cause.
TEST(DatabaseDelete, AFailingStepLeavesTheDatabaseWholeAndSaysWhy) {
  struct Case {
    const char* in_the_way;  // a directory that makes the step fail
    const char* database;
    bool written;  // a database of twelve records is there
    const char* error;
  } cases[] = {
      {"bdata.bak", "kordax.dta", true, "Cannot copy KORDAX.DTA to BDATA.BAK: Is a directory"},
      {"kordax.dta", "kordax.dta", false, "Cannot read KORDAX.DTA: Is a directory"},
      {"other", "gone.dta", false, "Cannot read GONE.DTA: No such file or directory"},
  };
  for (const Case& c : cases) {
    TemporaryFolder folder;
    fs::create_directory(c.in_the_way);
    fs::create_directory(std::string(c.in_the_way) + "/inside");
    if (c.written) write_numbered_database(c.database, 12);
    std::set<std::string> entries = folder_entries();
    std::string before = fs::is_regular_file(c.database) ? read_whole_file(c.database) : "";
    // read_page creates a missing file, so it is called only where the database was written; in
    // the gone.dta case it would remove the very failure under test. The other cases pass an empty
    // stamp, and the read error must be reported rather than a changed file.
    DatabaseStamp stamp = c.written ? read_page(c.database, 0).stamp : DatabaseStamp{};
    EXPECT_EQ(refusal(delete_record(c.database, 0, 2, stamp)), c.error) << c.in_the_way;
    if (fs::is_regular_file(c.database)) {
      EXPECT_EQ(read_whole_file(c.database), before);
    }
    EXPECT_EQ(folder_entries(), entries) << c.in_the_way;
  }
}

// A user for whom the folder takes no new file: in a sticky folder another user's
// database cannot be replaced, but it is writable and so is rewritten in place. A
// database that is not writable is not changed at all, even where the folder would
// take a new file in its place.
TEST(DatabaseDelete, OnlyAWritableDatabaseIsChangedAndInPlaceWhereTheFolderTakesNoNewFile) {
  if (!can_switch_user()) GTEST_SKIP() << "switching users needs root";
  struct Case {
    const char* name;
    mode_t folder_mode;
    mode_t database_mode;
    bool deleted;
    const char* error;
  } cases[] = {
      {"sticky folder, writable database", 01777, 0666, true, ""},
      {"closed folder, read-only database", 0755, 0444, false,
       "Cannot write KORDAX.DTA: Permission denied"},
      {"open folder, read-only database", 0777, 0444, false,
       "Cannot write KORDAX.DTA: Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryFolder folder;
    write_numbered_database("kordax.dta", 12);
    // The backup exists beforehand and is writable for everyone, so the modes of folder and
    // database alone decide each case. Being empty, it also shows whether a refused delete wrote
    // to it.
    write_whole_file("bdata.bak", "");
    chmod("bdata.bak", 0666);
    chmod("kordax.dta", c.database_mode);
    chmod(".", c.folder_mode);
    std::string before = read_whole_file("kordax.dta");
    // Writing in place keeps the inode, while a new file renamed over the old one brings another.
    // It must stay the same in all three cases: rewritten in the first, untouched in the other
    // two.
    ino_t inode = inode_of("kordax.dta");
    DatabaseStamp stamp = read_page("kordax.dta", 0).stamp;
    OtherUserResult result =
        run_as_other_user([&stamp] { return delete_record("kordax.dta", 0, 2, stamp); });
    ASSERT_TRUE(result.ran);
    EXPECT_EQ(result.succeeded, c.deleted);
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(read_whole_file("kordax.dta").size(), before.size() - (c.deleted ? 95 : 0));
    EXPECT_EQ(inode_of("kordax.dta"), inode);
    EXPECT_EQ(read_whole_file("bdata.bak"), c.deleted ? before : "");
    EXPECT_EQ(folder_entries(), (std::set<std::string>{"bdata.bak", "kordax.dta"}));
  }
}

// A page listed before another run changed the file is out of date: the delete does
// nothing and says so, whatever the change.
TEST(DatabaseDelete, AFileChangedSinceItsPageWasListedIsLeftAlone) {
  struct Case {
    const char* change;
    void (*make)();
  } cases[] = {
      {"a load added",
       [] {
         write_whole_file("kordax.dta", read_whole_file("kordax.dta") + numbered_record_bytes(7));
       }},
      {"a load deleted", [] { (void)delete_listed("kordax.dta", 0, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    TemporaryFolder folder;
    write_numbered_database("kordax.dta", 5);
    // The stamp must be taken before c.make() and the file contents after it: the refused delete
    // has to leave the other run's result, not the state that was listed.
    DatabaseStamp listed = read_page("kordax.dta", 0).stamp;
    c.make();
    std::string database = read_whole_file("kordax.dta");
    // In the second case the other run's delete has already made a bdata.bak, and the refused one
    // must not overwrite it either. A missing backup is compared as empty text.
    std::string backup = fs::exists("bdata.bak") ? read_whole_file("bdata.bak") : "";
    EXPECT_EQ(refusal(delete_record("kordax.dta", 0, 2, listed)),
              "KORDAX.DTA was changed by another run: nothing deleted");
    EXPECT_EQ(read_whole_file("kordax.dta"), database);
    EXPECT_EQ(fs::exists("bdata.bak") ? read_whole_file("bdata.bak") : "", backup);
  }
}

// The numbers of the records of a file of numbered records, in file order; -1 for a
// record that is not one of them (a torn or mixed one).
std::vector<int> numbers_in(const std::string& bytes, const std::map<std::string, int>& known) {
  std::vector<int> numbers;
  // A tail shorter than 95 bytes is passed over without a -1, so a caller that cares about it has
  // to check the size itself.
  for (std::size_t at = 0; at + load_record_size <= bytes.size(); at += load_record_size) {
    auto found = known.find(bytes.substr(at, load_record_size));
    numbers.push_back(found == known.end() ? -1 : found->second);
  }
  return numbers;
}

// Two runs in one folder, each adding loads of its own and deleting loads of its own
// from the first page as it listed it, many rounds at once. Every added load is
// kept, only loads chosen are gone, and bdata.bak is always some whole earlier file.
TEST(DatabaseDelete, TwoRunsAddingAndDeletingAtOnceLoseNothingAndDeleteOnlyWhatWasChosen) {
  TemporaryFolder folder;
  constexpr int rounds = 40, deletable = 20;
  struct Run {
    int deletable_from, added_from;
  } runs[] = {{1000, 3000}, {2000, 4000}};
  std::string bytes;
  for (int i = 0; i < deletable; ++i) {
    bytes += numbered_record_bytes(1000 + i) + numbered_record_bytes(2000 + i);
  }
  for (int i = 0; i < 10; ++i) bytes += numbered_record_bytes(5000 + i);
  write_whole_file("kordax.dta", bytes);
  int ends[2];
  // Each child writes the number of a deleted load to the pipe. Writes of one int are below
  // PIPE_BUF and so arrive whole, and at most 40 from each child fit in the pipe's buffer without
  // a reader.
  ASSERT_EQ(pipe(ends), 0);
  std::vector<pid_t> children;
  for (const Run& run : runs) {
    pid_t child = fork();
    // The child leaves through _exit on each of its paths, so it runs neither the rest of the
    // tests nor the destructor of the parent's TemporaryFolder. Code 2 means that a step failed, 3
    // that it deleted nothing.
    if (child == 0) {
      close(ends[0]);
      int deleted = 0;
      for (int round = 0; round < rounds; ++round) {
        LoadRecord added;
        std::memcpy(&added, numbered_record_bytes(run.added_from + round).data(), load_record_size);
        if (!append_record("kordax.dta", added)) _exit(2);
        RecordPage page = read_page("kordax.dta", 0);
        for (int n = 0; n < page.count; ++n) {
          std::string tag = cartridge_of(page.records[n]);
          // Picks this run's own loads: for deletable_from 1000 the tag must start with "Load 1"
          // and be 9 characters long, so "Load 1007" fits, while "Load 2007" and "Load 3007" do
          // not.
          if (tag.rfind("Load " + std::to_string(run.deletable_from / 1000), 0) != 0 ||
              tag.size() != 9) {
            continue;
          }
          Result<> deleted_here = delete_record("kordax.dta", 0, n + 1, page.stamp);
          // A refusal because the other run changed the file in between is expected; the round
          // then ends without a delete and the next one lists the page anew.
          if (!deleted_here && deleted_here.error() != changed_file_message("kordax.dta")) _exit(2);
          if (deleted_here) {
            int k = std::stoi(tag.substr(5));
            if (write(ends[1], &k, sizeof k) != sizeof k) _exit(2);
            ++deleted;
          }
          break;
        }
      }
      _exit(deleted > 0 ? 0 : 3);
    }
    children.push_back(child);
  }
  // The parent's own write end must be closed first, or the read loop below would wait forever:
  // end of file comes once every write end is closed, here when both children have exited.
  close(ends[1]);
  std::set<int> reported_deleted;
  for (int k; read(ends[0], &k, sizeof k) == sizeof k;) reported_deleted.insert(k);
  close(ends[0]);
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  std::multiset<int> expected;
  for (int i = 0; i < deletable; ++i) {
    for (int k : {1000 + i, 2000 + i}) {
      if (!reported_deleted.contains(k)) expected.insert(k);
    }
  }
  for (int round = 0; round < rounds; ++round) expected.insert({3000 + round, 4000 + round});
  for (int i = 0; i < 10; ++i) expected.insert(5000 + i);
  std::map<std::string, int> known;
  for (int k : expected) known[numbered_record_bytes(k)] = k;
  // Deleted loads must be known too: the backup may still hold them, and they would otherwise
  // count as torn.
  for (int k : reported_deleted) known[numbered_record_bytes(k)] = k;
  std::vector<int> final_numbers = numbers_in(read_whole_file("kordax.dta"), known);
  EXPECT_EQ(std::multiset<int>(final_numbers.begin(), final_numbers.end()), expected);
  std::vector<int> backup = numbers_in(read_whole_file("bdata.bak"), known);
  EXPECT_EQ(std::count(backup.begin(), backup.end(), -1), 0) << "bdata.bak holds a torn record";
  EXPECT_EQ(std::set<int>(backup.begin(), backup.end()).size(), backup.size());
  EXPECT_EQ(read_whole_file("bdata.bak").size() % load_record_size, 0u);
  // As the database was at one moment: every kept load, and each run's added loads
  // from its first up to some round, in the order added.
  std::vector<int> kept, added[2];
  // 3012 goes to added[0] as 12 and 4012 to added[1] as 12, so each list holds the rounds of one
  // run. Without loss or reordering it reads 0, 1, 2 and so on from the start.
  for (int k : backup) {
    if (k >= 5000) kept.push_back(k);
    if (k >= 3000 && k < 5000) added[k / 1000 - 3].push_back(k % 1000);
  }
  EXPECT_EQ(kept.size(), 10u);
  for (const std::vector<int>& rounds_added : added) {
    for (std::size_t i = 0; i < rounds_added.size(); ++i) {
      EXPECT_EQ(rounds_added[i], static_cast<int>(i));
    }
  }
}

TEST(DatabaseFileName, IsTheFirstWordWithItsExtension) {
  // Leading blanks are skipped and the name ends at the next blank, so "  my loads" gives "my".
  EXPECT_EQ(database_file_name("kordax  "), "kordax.dta");
  EXPECT_EQ(database_file_name("  my loads"), "my.dta");
  EXPECT_EQ(shown_file_name("my.dta"), "MY.DTA");
}
}  // namespace
