// The program in a terminal: the title screen, the main table of the sample load with
// its menu, the help and back, quitting, and a start without start.up.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "e2e/sample_load_run.h"

namespace {
// The tests that use the sample load differ in where they begin. Those on the first fixture find
// the program already started and at its title, while the shell test starts it itself to give it
// an environment of its own. The test without start.up uses neither fixture and builds its folder
// and terminal by hand. Each waits for a screen before it reads cells or sends the next key, since
// the program draws at its own pace.
constexpr int black = 0, blue = 1, cyan = 3, red = 4, grey = 7, light_red = 12, yellow = 14,
              white = 15;

// The sample load in a fresh folder, and the program started there.
class ProgramWithSampleLoad : public SampleLoadRun {
 protected:
  // Starts the program before the test body runs, so a test must not prepare files or environment
  // for it in its body.
  ProgramWithSampleLoad() { start(); }
};

TEST_F(ProgramWithSampleLoad, TitleShowsTheNameInLargeCyanLettersAndTheVersionInYellow) {
  ASSERT_EQ(sample_load.size(), 94u);
  ASSERT_TRUE(shows_title()) << terminal.picture();
  // K O R D A X I I, each letter four columns wide, on the panel's columns 5 to 75.
  const char* const large_letters[] = {
      "█  █ ▄▀▀▄ █▀▀▄ █▀▀▄ ▄▀▀▄ █  █   ▀█▀ ▀█▀",
      "█▄▀  █  █ █▄▄▀ █  █ █  █ ▀▄▄▀    █   █ ",
      "█▀▄  █  █ █ ▀▄ █  █ █▀▀█ ▄▀▀▄    █   █ ",
      "█  █ ▀▄▄▀ █  █ █▄▄▀ █  █ █  █   ▄█▄ ▄█▄",
  };
  for (int row = 7; row <= 10; ++row) {
    EXPECT_EQ(terminal.text_at(row, 5, 71),
              std::string(9, ' ') + large_letters[row - 7] + std::string(23, ' '))
        << "row " << row;
  }
  EXPECT_EQ(terminal.text_colour(7, 14), cyan);
  EXPECT_EQ(terminal.background(7, 14), blue);
  EXPECT_EQ(terminal.text_at(11, 14, 14), "VERSION  " KORDAX_VERSION);
  EXPECT_EQ(terminal.text_colour(11, 14), yellow);
  EXPECT_EQ(terminal.background(11, 14), blue);
  EXPECT_EQ(terminal.background(1, 1), grey);     // the screen around the panel
  EXPECT_EQ(terminal.background(21, 40), black);  // the panel's shadow
  EXPECT_EQ(terminal.background(20, 5), blue);
  EXPECT_FALSE(terminal.cursor_visible());
}

TEST_F(ProgramWithSampleLoad, AKeyOnTheTitleLeadsToTheTableOfTheSampleLoad) {
  ASSERT_TRUE(reaches_main_table()) << terminal.picture();
  EXPECT_EQ(terminal.text_at(3, 21, 38), ".308 Winchester              150 Grain");
  EXPECT_EQ(terminal.text_colour(3, 21), red);
  EXPECT_EQ(terminal.background(3, 21), grey);
  EXPECT_EQ(terminal.text_at(7, 3, 73),
            "   RANGE    VELOC     ENERGY       TOF        DROP      PATH     DRIFT   ");
  EXPECT_EQ(terminal.text_colour(7, 6), yellow);
  EXPECT_EQ(terminal.text_at(8, 1, 72),
            "       0      2800       2611       0.000        0.00    -1.50      0.00");
  // The colour follows the sign of PATH: -1.50 at the muzzle is cyan and 0.78 at 50 yards white.
  EXPECT_EQ(terminal.text_colour(8, 8), cyan);  // below the line of sight
  EXPECT_EQ(terminal.text_at(9, 1, 72),
            "      50      2687       2405       0.055       -0.57     0.78      0.20");
  EXPECT_EQ(terminal.text_colour(9, 8), white);
  EXPECT_EQ(terminal.text_at(12, 1, 72),
            "     200      2376       1880       0.233       -9.91     0.00      3.27");
  // A path of exactly 0.00 counts as not below the line of sight, so it is white.
  EXPECT_EQ(terminal.text_colour(12, 8), white);  // the zero range
  // With a step of 50 yards from row 8 on, 500 yards stand on row 8 + 500 / 50 = 18.
  EXPECT_EQ(terminal.text_colour(18, 8), cyan);
  EXPECT_TRUE(row_holds(terminal, 18, "500"));
  EXPECT_EQ(terminal.background(8, 8), blue);

  EXPECT_EQ(terminal.text_at(21, 5, 69),
            " Environ, Load, Param, Print, File,  Recoil, Database, Groups, Charge");
  EXPECT_EQ(terminal.text_at(22, 7, 66),
            "Zero, PBR, Coefficient, Graphs, Lead, Compare, System, Rifle, Quit");
  struct HotLetter {
    int row, column;
    char32_t letter;
  };
  // The marked letter is not always the first: Print has its r in column 29 because Param comes
  // before it with the same P, and Compare has its m in column 47.
  for (HotLetter hot : {HotLetter{21, 6, U'E'}, HotLetter{21, 29, U'r'}, HotLetter{21, 69, U'h'},
                        HotLetter{22, 7, U'Z'}, HotLetter{22, 47, U'm'}, HotLetter{22, 69, U'Q'}}) {
    EXPECT_EQ(terminal.character(hot.row, hot.column), hot.letter) << hot.column;
    EXPECT_EQ(terminal.text_colour(hot.row, hot.column), light_red) << hot.column;
    EXPECT_EQ(terminal.background(hot.row, hot.column), grey) << hot.column;
  }
  EXPECT_EQ(terminal.text_colour(21, 7), black);   // the rest of "Environ"
  EXPECT_EQ(terminal.text_colour(20, 3), yellow);  // the menu's frame
  EXPECT_EQ(terminal.character(20, 3), U'┌');
  EXPECT_EQ(terminal.text_at(25, 1, 13), "   Select a f");
  EXPECT_EQ(terminal.text_colour(25, 4), yellow);
}

TEST_F(ProgramWithSampleLoad, F1ShowsTheHelpAndAKeyReturnsToTheTable) {
  ASSERT_TRUE(reaches_main_table()) << terminal.picture();
  terminal.send(sent_key::function_key(1));
  ASSERT_TRUE(terminal.wait_until([&] {
    return row_holds(terminal, 3, "BALLISTICS TABLE HELP SCREEN");
  })) << terminal.picture();
  // Row 7 held the table's heading, so its absence shows that the help replaced the table and was
  // not drawn around it.
  EXPECT_FALSE(row_holds(terminal, 7, "RANGE"));
  terminal.send("x");
  ASSERT_TRUE(shows_main_table()) << terminal.picture();
  EXPECT_TRUE(row_holds(terminal, 8, "2800"));
}

TEST_F(ProgramWithSampleLoad, EscQuitsRewritingStartUpWithTheSameLoad) {
  // Taken before the program quits, because quitting is what rewrites the file.
  ino_t before = inode_of(folder.file("start.up"));
  ASSERT_TRUE(reaches_main_table()) << terminal.picture();
  terminal.send(sent_key::esc);
  EXPECT_EQ(terminal.wait_for_exit(), 0);
  EXPECT_EQ(file_bytes(folder.file("start.up")), sample_load);
  // The bytes are the same before and after, so only the inode number can tell a new file from an
  // untouched one. Writing into the old file would have kept the number.
  EXPECT_NE(inode_of(folder.file("start.up")), before);  // written anew and renamed in place
}

// The shell gets a plain terminal with nothing of the program's screen on it but a line
// telling how to come back.
using SystemCommand = SampleLoadRun;

TEST_F(SystemCommand, TellsHowToReturnAndExitComesBackToTheTable) {
  // A fixed shell and prompt make the "$" on row 2 predictable, whatever the user's own settings
  // are.
  ASSERT_TRUE(start_at_main_table({"SHELL=/bin/sh", "PS1=$ "})) << terminal.picture();
  terminal.send("s");
  ASSERT_TRUE(shows(2, "$")) << terminal.picture();
  EXPECT_TRUE(row_holds(terminal, 1, "Type exit to return to KORDAX II.")) << terminal.picture();
  terminal.send("exit\r");
  ASSERT_TRUE(shows_main_table()) << terminal.picture();
}

// A plain TEST, since the fixtures above are there to provide the sample load and this start must
// find no start.up.
TEST(ProgramWithoutStartUp, ShowsTheTwoLineMessageAndEndsAfterOneKeyWithStatusOne) {
  ScratchFolder folder;
  // Declared after the folder and so destroyed before it: the terminal is gone by the time the
  // folder is cleaned up.
  PtyTerminal terminal{{folder.path(), {}, {}}};
  ASSERT_TRUE(shows_title(terminal));
  terminal.send("x");
  ASSERT_TRUE(terminal.wait_until([&] {
    return terminal.text_at(12, 10, 53) == "UNABLE TO OPEN START.UP ... Hit any key to quit, then";
  })) << terminal.picture();
  EXPECT_EQ(terminal.text_at(13, 17, 53), "run KORDAX II from the dirictory containing START.UP.");
  // No exit status may arrive during this short wait. Without the check, a program that ended
  // right after its message would pass as well.
  EXPECT_FALSE(terminal.wait_for_exit(300).has_value());  // waits for the key
  terminal.send("y");
  // Status 1 tells this failed start from an ordinary quit, which ends with 0.
  EXPECT_EQ(terminal.wait_for_exit(), 1);
}
}  // namespace
