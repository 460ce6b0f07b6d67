// The program from start to Quit, driven with scripted keys in a scratch folder.
#include "shell/program.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>

#include "engine/load_state.h"
#include "loads/database_pages.h"
#include "sample_load.h"
#include "screen/keys.h"
#include "screen/screen_kit.h"
#include "screen/text_screen.h"
#include "shell/startup_file.h"
#include "shell/title_screen.h"
#include "support/other_user.h"
#include "support/recorded_screen.h"
#include "support/test_folder.h"

namespace {
// The tests queue keys on a scripted console, put a start.up in a scratch folder and then call
// run, which drives the program from the title to its exit status. Each wait for a key leaves a
// picture in keyboard.shown, so the tests can look back at screens that are gone by the time run
// returns. Keys must be queued before run, and the first blank in each script ends the title. What
// the program wrote is read back from the folder, and current_load shows what it held.
uint16_t k(char c) {
  return keys::of_char(c);
}

// The path is spelled out from the source folder because a bare "start.up" in these tests means
// the one in the scratch folder.
std::string sample_bytes() {
  return read_whole_file(std::string(KORDAX_SOURCE_DIR) + "/examples/start.up");
}

class Program : public ScreenTest {
 protected:
  int run(std::vector<const char*> arguments = {}) {
    arguments.insert(arguments.begin(), "kordax");
    return run_program(display, program, static_cast<int>(arguments.size()), arguments.data());
  }
  TemporaryFolder folder;
};

TEST_F(Program, MissingStartupShowsTheMessageAndEndsAfterOneKeyWithStatusOne) {
  keyboard.type({k(' '), k('z')});
  EXPECT_EQ(run(), 1);
  // This has to stop the test when nothing was shown, because back() on an empty vector is
  // undefined.
  ASSERT_FALSE(keyboard.shown.empty());
  const TextScreen& last = keyboard.shown.back();
  EXPECT_TRUE(shows(last, 12, 10, "UNABLE TO OPEN START.UP ... Hit any key to quit, then"));
  EXPECT_TRUE(shows(last, 13, 17, "run KORDAX II from the dirictory containing START.UP."));
  EXPECT_EQ(keyboard.keys_left(), 0u);
  EXPECT_EQ(screen_row_text(display.screen, 12), std::string(80, ' '));
  EXPECT_EQ(screen_cell(display.screen, 12, 10).background, 0);
}

TEST_F(Program, EscQuitsAndRewritesTheSameStartup) {
  write_whole_file("start.up", sample_bytes());
  keyboard.type({k(' '), k('1'), k('x'), keys::esc});
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(read_whole_file("start.up"), sample_bytes());
  ASSERT_EQ(keyboard.shown.size(), 4u);  // title, then the menu waiting three times
  EXPECT_TRUE(shows(keyboard.shown[1], 8, 1, "       0      2800"));
  EXPECT_EQ(keyboard.shown[1].cells, keyboard.shown[2].cells) << "1 is not a command";
  EXPECT_EQ(keyboard.shown[2].cells, keyboard.shown[3].cells) << "x is not a command";
  EXPECT_EQ(screen_cell(display.screen, 1, 1).background, 0) << "the screen is restored on quit";
}

TEST_F(Program, QuitWritesTheLoadByteForByteWithTrailingBlanks) {
  std::string bytes = sample_bytes();
  const char* name = "A cartridge of 29 characters.";
  ASSERT_EQ(std::strlen(name), 29u);
  // The name's slot starts at byte 36: 29 characters and the terminator make 30 bytes, so the
  // terminator lands on byte 65, which is checked below.
  std::memcpy(bytes.data() + 36, name, 30);
  write_whole_file("START.UP", bytes);
  keyboard.type({k(' '), k('q')});
  EXPECT_EQ(run({"-unknown", "-d"}), 0);
  // The file was found under its capital name and must be written back under that name, not beside
  // it as a second start.up.
  EXPECT_EQ(read_whole_file("START.UP"), bytes);
  EXPECT_EQ(bytes[65], '\0');
  EXPECT_EQ(std::string(current_load.text.barrel_length), "24");
  EXPECT_EQ(std::string(current_load.text.cartridge), name);
}

TEST_F(Program, OddStartupIsReadWithoutAnyFieldGrowingPastItsSlot) {
  // The first file has no terminator at all. The second is five bytes: "24", a zero, "2" and the
  // literal's own zero; the octal escape takes three digits, so the last 2 is a character of its
  // own. The length is given because the text contains a zero.
  for (const std::string& bytes : {std::string(94, 'A'), std::string("24\0002", 5)}) {
    write_whole_file("start.up", bytes);
    keyboard.type({k(' '), k('q')});
    EXPECT_EQ(run(), 0);
    std::string written = read_whole_file("start.up");
    ASSERT_EQ(written.size(), 94u);
    for (const LoadFieldSlot& field : load_field_slots) {
      EXPECT_EQ(written[field.offset + field.bytes - 1], '\0') << "field at " << field.offset;
    }
  }
  // These look at the load left by the second, short file: its bytes fill the first two fields,
  // and those it does not reach come out empty.
  EXPECT_EQ(std::string(current_load.text.barrel_length), "24");
  EXPECT_EQ(std::string(current_load.text.standard_barrel), "2");
  EXPECT_EQ(std::string(current_load.text.cartridge), "");
}

TEST_F(Program, HelpOpensWithF1AndSemicolonAndTheMenuComesBack) {
  write_whole_file("start.up", sample_bytes());
  // F1's scan code is 0x3B, which is also the character code of the semicolon. The a and the b
  // each close a help page, so the menu is seen three times: before, between and after.
  keyboard.type({k(' '), keys::f1, k('a'), k(';'), k('b'), keys::esc});
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(keyboard.times_shown(3, 26, "BALLISTICS TABLE HELP SCREEN"), 2);
  EXPECT_EQ(keyboard.times_shown(21, 5, " Environ, Load"), 3);
}

// Their scan codes are letters of commands (PgDn is Q, Del is S, Up is H, ...), but
// an extended key other than F1 is no command: the menu waits on, unchanged.
TEST_F(Program, ExtendedKeysOtherThanF1DoNothingOnTheMainScreen) {
  write_whole_file("start.up", sample_bytes());
  using namespace keys;
  const uint16_t extended[] = {page_down,
                               del,
                               insert,
                               up,
                               down,
                               home,
                               end,
                               left,
                               right,
                               page_up,
                               shift_tab,
                               function_key(2),
                               function_key(10),
                               0x1200 /* Alt+E */,
                               0x1000 /* Alt+Q */};
  keyboard.type(k(' '));
  for (uint16_t key : extended) keyboard.type(key);
  keyboard.type(esc);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(keyboard.keys_left(), 0u);
  EXPECT_EQ(keyboard.shells_run, 0);
  // One picture is the title and one the first wait at the menu; each extended key adds another,
  // so 15 keys make 17.
  ASSERT_EQ(keyboard.shown.size(), std::size(extended) + 2);
  for (std::size_t i = 2; i < keyboard.shown.size(); ++i) {
    EXPECT_EQ(keyboard.shown[i].cells, keyboard.shown[1].cells) << "after key " << i - 1;
  }
}

TEST_F(Program, SystemRunsTheShellAndRedraws) {
  write_whole_file("start.up", sample_bytes());
  keyboard.type({k(' '), k('s'), keys::esc});
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(keyboard.shells_run, 1);
  EXPECT_TRUE(shows(keyboard.shown.back(), 8, 1, "       0      2800"));
}

TEST_F(Program, FailureToSaveStartupIsShownWaitedOnAndEndsWithStatusOne) {
  write_whole_file("start.up", sample_bytes());
  keyboard.type({k(' '), k('q'), k(' ')});
  rlimit old_limit{};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  rlimit small = old_limit;
  // Only the soft limit is lowered, so that it can be raised again without special rights. The
  // startup file is 94 bytes, so a limit of 10 stops the write partway.
  small.rlim_cur = 10;
  // Writing past the limit raises SIGXFSZ, which ends the process by default; when it is ignored,
  // the write returns an error that the program can report.
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  int status = run();
  // The limit holds for the whole process, so it is lifted before the checks write their own
  // output.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(keyboard.keys_left(), 0u);
  EXPECT_TRUE(shows(keyboard.shown.back(), 12, 1, "UNABLE TO SAVE START.UP: "));
  EXPECT_EQ(read_whole_file("start.up"), sample_bytes()) << "the old load is left whole";
}

// A start.up the user made read-only is not replaced, though the folder would let a
// new file take its place: Quit fails with the file's reason.
TEST_F(Program, AWriteProtectedStartupIsNotReplacedAtQuit) {
  // Root may write a read-only file regardless of its mode, so the case only means something when
  // run as another user.
  if (!can_switch_user()) GTEST_SKIP() << "switching users needs root";
  write_whole_file("start.up", sample_bytes());
  chmod("start.up", 0444);
  chmod(".", 0777);
  ino_t inode = inode_of("start.up");
  keyboard.type({k(' '), k('q'), k(' ')});
  OtherUserResult result = run_as_other_user([this](std::string& shown) {
    int status = run();
    // The text put in shown is what result.error is searched for below.
    shown = keyboard.shown.empty() ? "" : row_text(keyboard.shown.back(), 12);
    return status == 1;
  });
  ASSERT_TRUE(result.ran);
  EXPECT_TRUE(result.succeeded);
  EXPECT_NE(result.error.find("UNABLE TO SAVE START.UP: Permission denied"), std::string::npos)
      << result.error;
  EXPECT_EQ(read_whole_file("start.up"), sample_bytes());
  // Equal bytes alone would not reveal a new file with the same content; an unchanged inode does.
  EXPECT_EQ(inode_of("start.up"), inode);
}

TEST_F(Program, TitleStaysThreeToFourSecondsOrEndsAtOnceOnAKey) {
  // Time is read from the scripted console, which is why the second half can ask for exactly no
  // time passed.
  long long begin = keyboard.now_milliseconds;
  show_title(display);
  EXPECT_GE(keyboard.now_milliseconds - begin, 3000);
  EXPECT_LE(keyboard.now_milliseconds - begin, 4000);
  ASSERT_EQ(keyboard.shown.size(), 1u);
  EXPECT_TRUE(shows(keyboard.shown[0], 11, 14, "VERSION  1.1.2"));
  // The cells array counts from 0, while shows and screen_cell count from 1, so this is row 7,
  // column 14.
  EXPECT_EQ(keyboard.shown[0].cells[6][13].character, U'█');
  EXPECT_EQ(keyboard.shown[0].cells[6][13].colour, 3);
  EXPECT_EQ(keyboard.shown[0].cells[6][13].background, 1);
  EXPECT_EQ(keyboard.shown[0].cells[20][6].background, 0) << "shadow";
  EXPECT_EQ(keyboard.shown[0].cells[0][0].background, 7);

  keyboard.type(k('x'));
  begin = keyboard.now_milliseconds;
  show_title(display);
  EXPECT_EQ(keyboard.now_milliseconds, begin);
  EXPECT_FALSE(key_waiting(display)) << "the key that ends the title does nothing else";
}

TEST_F(Program, HelpPageWaitsOneSecondBeforeItTakesAKey) {
  // The key is already waiting when the page opens, so a page without the delay would close at
  // once, before it could be read.
  keyboard.type_ahead(k('x'));
  long long begin = keyboard.now_milliseconds;
  show_help(display, database_help);
  EXPECT_GT(keyboard.now_milliseconds - begin, 1000);
  EXPECT_EQ(keyboard.keys_left(), 0u);
  EXPECT_EQ(text_on(display.screen, 7, 5, 13), "PgDn, ↓, N --");
  EXPECT_EQ(screen_cell(display.screen, 7, 5).colour, 14);
  EXPECT_EQ(screen_cell(display.screen, 7, 20).colour, 15);
  EXPECT_EQ(screen_cell(display.screen, 7, 20).background, 4);
  EXPECT_EQ(display.screen.background, 1);
}
}  // namespace

namespace {
// The same load exists twice, as sample_texts and as the example file; this fails when one is
// changed without the other.
TEST_F(Program, SampleLoadFileIsWhatTheStartupWriterMakes) {
  put_texts(current_load, sample_texts);
  Result<> written = write_startup(current_load);
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(read_whole_file("start.up"), sample_bytes());
}
}  // namespace
