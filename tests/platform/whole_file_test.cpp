// Whole-file writes: through links, hard links kept, keeping modes, in place where
// the folder takes no new file, failures that leave the old file and no temporary
// one, and the temporary files of killed runs cleared away.
#include "system/whole_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "support/other_user.h"
#include "support/test_folder.h"

namespace {
namespace fs = std::filesystem;

mode_t mode_of(const std::string& path) {
  struct stat status {};
  stat(path.c_str(), &status);
  return status.st_mode & 07777;
}

bool is_link(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

TEST(WholeFile, ALinkIsFollowedAndItsTargetReplacedKeepingItsMode) {
  TemporaryFolder folder;
  fs::create_directory("elsewhere");
  write_whole_file("elsewhere/load", "old");
  chmod("elsewhere/load", 0604);
  symlink("elsewhere/load", "middle");
  symlink("middle", "start.up");
  Result<> written = replace_file("start.up", "new");
  ASSERT_TRUE(written) << written.error();
  EXPECT_TRUE(is_link("start.up"));
  EXPECT_TRUE(is_link("middle"));
  EXPECT_EQ(read_whole_file("elsewhere/load"), "new");
  EXPECT_EQ(mode_of("elsewhere/load"), 0604u);
  EXPECT_EQ(folder_entries(), (std::set<std::string>{"elsewhere", "middle", "start.up"}));
}

// The other names of a hard-linked file (a load kept in two folders) see the new bytes.
TEST(WholeFile, AHardLinkedFileIsRewrittenForEveryName) {
  TemporaryFolder folder;
  fs::create_directory("kept");
  write_whole_file("start.up", "the old load");
  ASSERT_EQ(link("start.up", "kept/start.up"), 0);
  Result<> written = replace_file("start.up", "new");
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(read_whole_file("kept/start.up"), "new");
  EXPECT_EQ(inode_of("start.up"), inode_of("kept/start.up"));
  EXPECT_EQ(folder_entries(), (std::set<std::string>{"kept", "start.up"}));
}

// Root saving a user's file (the program run with sudo, say) leaves it the user's.
TEST(WholeFile, TheFileKeepsItsOwner) {
  if (!can_switch_user()) GTEST_SKIP() << "giving a file away needs root";
  TemporaryFolder folder;
  write_whole_file("start.up", "old");
  ASSERT_EQ(chown("start.up", 65534, 65534), 0);
  Result<> written = replace_file("start.up", "new");
  ASSERT_TRUE(written) << written.error();
  struct stat status {};
  stat("start.up", &status);
  EXPECT_EQ(status.st_uid, 65534u);
  EXPECT_EQ(status.st_gid, 65534u);
  EXPECT_EQ(read_whole_file("start.up"), "new");
}

TEST(WholeFile, ALinkToAMissingFileCreatesTheFileWithTheUsualMode) {
  TemporaryFolder folder;
  symlink("made.log", "table.log");
  mode_t mask = umask(027);
  Result<> written = replace_file("table.log", "text");
  umask(mask);
  ASSERT_TRUE(written) << written.error();
  EXPECT_TRUE(is_link("table.log"));
  EXPECT_EQ(read_whole_file("made.log"), "text");
  EXPECT_EQ(mode_of("made.log"), 0640u);
}

// What cannot be replaced is reported with the system's reason; the old file stays
// and no temporary file is left.
TEST(WholeFile, AFailedWriteLeavesTheOldFileAndNoTemporaryOne) {
  struct Case {
    const char* name;
    void (*set_up)();
    const char* error;
  } cases[] = {
      {"a folder of that name", [] { fs::create_directory("start.up"); }, "Is a directory"},
      {"a FIFO of that name", [] { mkfifo("start.up", 0644); }, "Not a regular file"},
      {"a folder that does not exist", [] { symlink("gone/start.up", "start.up"); },
       "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryFolder folder;
    c.set_up();
    std::set<std::string> entries = folder_entries();
    Result<> written = replace_file("start.up", "new");
    EXPECT_EQ(written ? "written" : written.error(), c.error);
    EXPECT_EQ(folder_entries(), entries);
  }
}

// A file without a write bit is kept as it is also for a user the system lets write
// anything (root): neither replaced nor said to be replaceable.
TEST(WholeFile, AWriteProtectedFileIsKeptForEveryUser) {
  TemporaryFolder folder;
  write_whole_file("start.up", "the old load");
  chmod("start.up", 0444);
  Result<> allowed = may_replace_file("start.up");
  Result<> written = replace_file("start.up", "new");
  EXPECT_EQ(allowed ? "allowed" : allowed.error(), std::strerror(EACCES));
  EXPECT_EQ(written ? "written" : written.error(), std::strerror(EACCES));
  EXPECT_EQ(read_whole_file("start.up"), "the old load");
  EXPECT_EQ(mode_of("start.up"), 0444u);
}

// A file the user may not write is never replaced, even where the folder would take
// a new file in its place. For a user the folder takes no new file from (closed to
// them, or sticky with the file another's), a file they may write is rewritten in
// place; a new one is refused. Nothing else appears in the folder.
TEST(WholeFile, WhereTheFolderTakesNoNewFileAWritableFileIsRewrittenInPlace) {
  if (!can_switch_user()) GTEST_SKIP() << "switching users needs root";
  struct Case {
    const char* name;
    mode_t folder_mode;
    mode_t file_mode;  // 0: there is no file yet
    bool written;
    const char* error;
  } cases[] = {
      {"closed folder, writable file", 0755, 0666, true, ""},
      {"sticky folder, another's writable file", 01777, 0666, true, ""},
      {"closed folder, read-only file", 0755, 0444, false, "Permission denied"},
      {"open folder, read-only file", 0777, 0444, false, "Permission denied"},
      {"open sticky folder, read-only file", 01777, 0444, false, "Permission denied"},
      {"closed folder, no file", 0755, 0, false, "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryFolder folder;
    if (c.file_mode != 0) {
      write_whole_file("start.up", "the old load, longer than the new");
      chmod("start.up", c.file_mode);
    }
    std::set<std::string> entries = folder_entries();
    std::string before = read_whole_file("start.up");
    ino_t inode = inode_of("start.up");
    chmod(".", c.folder_mode);
    OtherUserResult result = run_as_other_user([] { return replace_file("start.up", "new"); });
    ASSERT_TRUE(result.ran);
    EXPECT_EQ(result.succeeded, c.written);
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(read_whole_file("start.up"), c.written ? "new" : before);
    EXPECT_EQ(inode_of("start.up"), inode);
    if (c.file_mode != 0) {
      EXPECT_EQ(mode_of("start.up"), c.file_mode);
    }
    EXPECT_EQ(folder_entries(), entries);
  }
}

// Temporary files of runs killed while saving are removed by the next save into the
// folder; one still locked by the run writing it stays, and so does every file of a
// user, whatever its name: a name like a temporary's, or a temporary's name copied.
TEST(WholeFile, ASaveRemovesOnlyTheTemporaryFilesOfKilledRuns) {
  TemporaryFolder folder;
  auto left_over = [](const char* made) {
    write_whole_file(made, "left");
    std::string name = temporary_name_of(made);
    EXPECT_EQ(rename(made, name.c_str()), 0);
    return name;
  };
  std::string killed = left_over("killed");
  std::string writing = left_over("writing");
  std::string copied = left_over("copied");
  write_whole_file("copy", "mine");
  ASSERT_EQ(rename("copy", copied.c_str()), 0);
  for (const char* name : {".kordax-a1B2c3", ".kordax-ZZZZZZ", ".kordax-0123456789abcdef"}) {
    write_whole_file(name, "mine");
  }
  int lock = open(writing.c_str(), O_RDONLY);
  ASSERT_EQ(flock(lock, LOCK_EX), 0);
  Result<> written = replace_file("start.up", "new");
  ASSERT_TRUE(written) << written.error();
  close(lock);
  EXPECT_EQ(folder_entries(),
            (std::set<std::string>{".kordax-a1B2c3", ".kordax-ZZZZZZ", ".kordax-0123456789abcdef",
                                   writing, copied, "start.up"}));
  EXPECT_EQ(read_whole_file(copied), "mine");
}

// A run killed while it writes the new file (here by a size limit) leaves the old
// file whole and nothing else: the new one has no name until it is complete.
TEST(WholeFile, ARunKilledWhileSavingLeavesTheOldFileAndNoTemporary) {
  TemporaryFolder folder;
  write_whole_file("start.up", "the old load");
  pid_t child = fork();
  if (child == 0) {
    struct rlimit limit = {4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, SIG_DFL);
    (void)replace_file("start.up", std::string(1 << 20, 'n'));
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(read_whole_file("start.up"), "the old load");
  EXPECT_EQ(folder_entries(), (std::set<std::string>{"start.up"}));
}

// In a folder others write to, a link of another user's could aim a save at any file
// the user may write: a write follows only the user's own links and root's, and
// otherwise fails as the kernel's rule for links in shared folders does.
TEST(WholeFile, AWriteFollowsOnlyTheLinksOfTheUserOrRoot) {
  if (!can_switch_user()) GTEST_SKIP() << "giving links to other users needs root";
  constexpr uid_t user = 65534, stranger = 4321;
  struct Case {
    const char* name;
    uid_t link_owner;
    bool followed;
  } cases[] = {
      {"the user's link", user, true},
      {"root's link", 0, true},
      {"another user's link", stranger, false},
  };
  auto writes = std::to_array<std::pair<const char*, Result<> (*)()>>({
      {"a whole-file save", [] { return replace_file("bdata.bak", "new"); }},
      {"an append", [] { return append_file("bdata.bak", "new"); }},
      {"a record added", [] { return append_fixed_record("bdata.bak", "new", 3); }},
  });
  for (const Case& c : cases) {
    for (const auto& [write_name, write] : writes) {
      SCOPED_TRACE(std::string(c.name) + ", " + write_name);
      TemporaryFolder folder;
      chmod(".", 01777);
      write_whole_file("victim", "");
      chmod("victim", 0666);
      symlink("victim", "bdata.bak");
      ASSERT_EQ(lchown("bdata.bak", c.link_owner, c.link_owner), 0);
      OtherUserResult result = run_as_other_user(write);
      ASSERT_TRUE(result.ran);
      EXPECT_EQ(result.succeeded, c.followed);
      EXPECT_EQ(result.error, c.followed ? "" : std::strerror(EACCES));
      EXPECT_EQ(read_whole_file("victim"), c.followed ? "new" : "");
      EXPECT_TRUE(is_link("bdata.bak"));
    }
  }
}

// A record cut short by a size limit is taken back off, so the file ends on a whole
// record, and the limit is reported. (The program ignores SIGXFSZ, as here.)
TEST(DataFile, AnAppendCutShortIsTakenBackAndReported) {
  TemporaryFolder folder;
  std::string old_records(190, 'r');
  write_whole_file("kordax.dta", old_records);
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previous);
  struct rlimit old_limit {};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  struct rlimit limit = old_limit;
  limit.rlim_cur = 250;
  setrlimit(RLIMIT_FSIZE, &limit);
  Result<> appended = append_fixed_record("kordax.dta", std::string(95, 'n').data(), 95);
  setrlimit(RLIMIT_FSIZE, &old_limit);
  sigaction(SIGXFSZ, &previous, nullptr);
  ASSERT_FALSE(appended);
  EXPECT_EQ(appended.error(), std::strerror(EFBIG));
  EXPECT_EQ(read_whole_file("kordax.dta"), old_records);
}

// Appends and reads of data never open a FIFO or a device, so they cannot wait on one.
TEST(DataFile, OnlyARegularFileIsOpened) {
  TemporaryFolder folder;
  mkfifo("pipe.dta", 0644);
  auto refusal = [](const auto& result) { return result ? std::string("done") : result.error(); };
  EXPECT_EQ(refusal(open_data_file("pipe.dta", O_RDONLY)), "Not a regular file");
  EXPECT_EQ(refusal(open_data_file("/dev/null", O_WRONLY | O_CREAT)), "Not a regular file");
  EXPECT_EQ(refusal(append_fixed_record("pipe.dta", "record", 6)), "Not a regular file");
  std::string bytes;
  EXPECT_FALSE(read_file_prefix("pipe.dta", 94, bytes));
}
}  // namespace
