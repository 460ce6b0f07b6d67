// Texts from files made on the PC (code page 437, control bytes included) as every
// screen, printout and table file shows them: each byte one character, nothing acted on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "calculators/ballistic_coefficient.h"
#include "calculators/comparison_table.h"
#include "calculators/target_lead.h"
#include "engine/load_state.h"
#include "loads/database_fixtures.h"
#include "loads/load_database_screen.h"
#include "loads/load_editor.h"
#include "loads/rifle_file.h"
#include "loads/rifle_information.h"
#include "reports/parameters_report.h"
#include "reports/printed_table.h"
#include "reports/table_file.h"
#include "screen/keys.h"
#include "screen/text_screen.h"
#include "shell/main_screen.h"
#include "support/recorded_screen.h"
#include "support/test_folder.h"
#include "text/code_page_437.h"

namespace {
// 29 bytes as a PC program stored them: "é" is 0x82, "°" 0xF8, then line feeds and
// other control bytes.
const std::string pc_cartridge = "Caf\x82 7mm\xF8 \x0A\x0A\x0D\x01\x07\x1B\x7F            ";
// Has one character for each byte of pc_cartridge, in the same order: 0x0A gives ◙, 0x0D ♪, 0x01
// ☺, 0x07 •, 0x1B ← and 0x7F ⌂. As UTF-8 it takes more than 29 bytes, so positions on a screen
// must be counted in characters.
const std::string shown_cartridge = "Café 7mm° ◙◙♪☺•←⌂            ";

uint16_t k(char c) {
  return keys::of_char(c);
}

TEST(CodePage437, EachByteIsThePcCharacter) {
  struct Case {
    unsigned char byte;
    const char* shown;
  };
  const Case cases[] = {
      {0x01, "☺"}, {0x07, "•"}, {0x0A, "◙"}, {0x0D, "♪"}, {0x1B, "←"},
      {0x1F, "▼"}, {' ', " "},  {'A', "A"},  {0x7E, "~"}, {0x7F, "⌂"},
      {0x80, "Ç"}, {0x82, "é"}, {0x9E, "₧"}, {0xB3, "│"}, {0xC9, "╔"},
      {0xE1, "ß"}, {0xE6, "µ"}, {0xF8, "°"}, {0xFD, "²"}, {0xFF, "\u00A0"},
  };
  for (const Case& c : cases) {
    // The int conversion makes a failure print the byte's number instead of the raw character.
    EXPECT_EQ(shown_text(std::string(1, static_cast<char>(c.byte))), c.shown) << int{c.byte};
  }
}

// Names from outside keep their characters; only bytes that are no character become glyphs.
TEST(CodePage437, NamesShowTheirControlsAndStrayBytesAsThePcGlyphs) {
  struct Case {
    const char* name;
    const char* shown;
  } cases[] = {
      {"kordax.dta", "kordax.dta"},
      {"no\nsuch\x1B[2J.up", "no◙such←[2J.up"},
      {"bell\a\b\t\x7F", "bell•◘○⌂"},
      {"café 7mm°", "café 7mm°"},        // UTF-8 stays
      {"caf\x82.dta", "caf\u00E9.dta"},  // a byte that is no UTF-8: its PC character
      {"\xC2\x9B"
       "2J",
       "┬¢2J"},                 // a C1 control, the terminal's CSI
      {"\xED\xA0\x80", "φáÇ"},  // a surrogate is no character either
  };
  // The surrogate case works byte by byte: 0xED, 0xA0 and 0x80 would decode to U+D800, so each is
  // shown alone as φ, á and Ç. The well-formed pair 0xC2 0x9B is split as well, because it decodes
  // to a control.
  for (const Case& c : cases) EXPECT_EQ(shown_name(c.name), c.shown) << c.name;
}

TEST(CodePage437, StoredTextEndsAtItsNulAndNeverPassesItsSlot) {
  // The explicit length 5 keeps the NUL and the "cd" behind it in the string; built from the bare
  // literal it would already end at "ab" and prove nothing.
  EXPECT_EQ(shown_text(std::string("ab\0cd", 5)), "ab");
  const char slot[3] = {'\x82', '\xF8', '\x82'};  // no NUL
  EXPECT_EQ(shown_text(slot), "é°é");
}

class StoredTexts : public ScreenTest {
 protected:
  // Every test starts from the sample load with its cartridge replaced by the PC bytes, and with
  // printouts going to printed.prn.
  StoredTexts() {
    setenv("KORDAX_PRINTER", "printed.prn", 1);
    use_sample_load();
    // Copies 30 bytes, the closing NUL included. It has to follow use_sample_load, which fills in
    // the sample's own cartridge.
    std::memcpy(current_load.text.cartridge, pc_cartridge.c_str(), pc_cartridge.size() + 1);
    std::strcpy(table_file_name, "table.log");
  }
  // The environment belongs to the whole process, so the setting would otherwise carry over into
  // later tests.
  ~StoredTexts() override { unsetenv("KORDAX_PRINTER"); }

  // Searches each recorded screen, not just the last, since the text may have stood on an earlier
  // one. A text must lie within a single row to be found.
  bool some_screen_shows(const std::string& text) const {
    for (const TextScreen& screen : keyboard.shown) {
      for (int row = 1; row <= screen_rows; ++row) {
        if (row_shows(screen, row, text)) return true;
      }
    }
    return false;
  }

  TemporaryFolder folder;
};

TEST_F(StoredTexts, MainScreenTitleIsCentredByCharactersAndTheTableStaysWhole) {
  // Takes back the constructor's cartridge, so that the rows kept for comparison come from a plain
  // title.
  use_sample_load();
  draw_main_table(display, current_load);
  // One element more than there are rows, so that the 1-based row number is the index; element 0
  // stays empty.
  std::string sample_rows[screen_rows + 1];
  for (int row = 1; row <= screen_rows; ++row)
    sample_rows[row] = screen_row_text(display.screen, row);

  // The second text is 29 line feeds: if one were acted on, the title or the rows around it would
  // move.
  for (const std::string& cartridge : {pc_cartridge, std::string(29, '\x0A')}) {
    std::memcpy(current_load.text.cartridge, cartridge.c_str(), cartridge.size() + 1);
    draw_main_table(display, current_load);
    // The 44 columns from 18 to 61 are the whole title line of the box: 3 characters of frame and
    // blanks, 29 of cartridge and 12 for the weight, blanks and right edge. Counting bytes instead
    // would shift that edge.
    EXPECT_EQ(text_on(display.screen, 3, 18, 44), "│  " + shown_text(cartridge) + "150 Grain  │");
    for (int row = 1; row <= screen_rows; ++row) {
      if (row == 3) continue;
      EXPECT_EQ(screen_row_text(display.screen, row), sample_rows[row]) << "row " << row;
    }
  }
}

TEST_F(StoredTexts, EveryScreenAndPrintoutShowsThePcCharacters) {
  RifleRecord rifle{};
  std::memcpy(rifle.cartridge, pc_cartridge.c_str(), pc_cartridge.size() + 1);
  std::strcpy(rifle.rifle_maker, "Sch\x94nauer\x0A");
  std::strcpy(rifle.comments[0], "2\xAE\xAF \x0A\x0A groups");
  write_whole_file("rifle.dbr", std::string(reinterpret_cast<const char*>(&rifle), sizeof rifle));
  std::string record = seven_mm_record_bytes();
  // Overwrites the cartridge in place, so the record keeps its length and its other fields.
  std::memcpy(record.data() + offsetof(LoadImage, cartridge), pc_cartridge.c_str(),
              pc_cartridge.size() + 1);
  write_whole_file("loads.dta", record);

  // The keys are queued before run is called, so they must answer every prompt of that screen in
  // order and leave none over.
  struct Case {
    const char* name;
    std::vector<uint16_t> keys;
    std::function<void()> run;
    const char* printout;  // the file the text goes to, or "" for the screen
    std::vector<std::string> shown;
  };
  // Eight deletes clear what the name field holds before LOADS is typed, which opens the loads.dta
  // written above; the remaining keys go on to view record 1.
  std::vector<uint16_t> open_loads(8, keys::del);
  for (char c : std::string("LOADS")) open_loads.push_back(k(c));
  open_loads.insert(open_loads.end(),
                    {keys::enter, k('V'), k('1'), keys::enter, keys::enter, k('x')});
  const Case cases[] = {
      {"parameters screen",
       {keys::esc},
       [&] { show_parameters(display, current_load); },
       "",
       {shown_cartridge}},
      {"parameters printout",
       {k('P')},
       [&] { show_parameters(display, current_load); },
       "printed.prn",
       {shown_cartridge}},
      {"printed table",
       {keys::enter},
       [&] { print_table(display, current_load); },
       "printed.prn",
       {shown_cartridge}},
      {"table file",
       {keys::enter},
       [&] { save_table_file(display, current_load, table_file_name); },
       "table.log",
       {shown_cartridge}},
      {"lead screen",
       {k('1'), k('5'), keys::enter, keys::enter},
       [&] { show_target_lead(display, current_load); },
       "",
       {shown_cartridge}},
      {"lead printout",
       {keys::enter, k('p'), keys::enter},
       [&] { show_target_lead(display, current_load); },
       "printed.prn",
       {shown_cartridge}},
      {"coefficient screen",
       {keys::esc},
       [&] { show_ballistic_coefficient(display, current_load); },
       "",
       {shown_cartridge}},
      {"load editor",
       {keys::esc},
       [&] { edit_load(display, current_load); },
       "",
       {shown_cartridge}},
      {"comparison screen",
       {k('x')},
       [&] {
         // The comparison needs two loads, so the second slot gets a copy of the working one.
         second_load = current_load;
         show_comparison(display, program.loads);
       },
       "",
       {shown_cartridge}},
      {"rifle screen",
       {keys::esc},
       [&] { show_rifle_information(display, current_load); },
       "",
       {shown_cartridge, "Schönauer◙", "2«» ◙◙ groups"}},
      {"rifle printout",
       {k('P')},
       [&] { show_rifle_information(display, current_load); },
       "printed.prn",
       {shown_cartridge, "Schönauer◙", "2«» ◙◙ groups"}},
      {"database page and record",
       open_loads,
       [&] { run_load_database(display, current_load); },
       "",
       {shown_cartridge}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Several cases print to the same file. A file or recorded screen left from the case before
    // would let a case pass that shows nothing itself.
    std::remove("printed.prn");
    std::remove("table.log");
    keyboard.shown.clear();
    for (uint16_t key : c.keys) keyboard.type(key);
    c.run();
    // A key left over means the screen ended earlier than the case expects.
    EXPECT_EQ(keyboard.keys_left(), 0u);
    for (const std::string& text : c.shown) {
      if (*c.printout == '\0') {
        EXPECT_TRUE(some_screen_shows(text)) << text;
      } else {
        std::string printed = read_whole_file(c.printout);
        EXPECT_NE(printed.find(text), std::string::npos) << printed;
        // Finding the UTF-8 text is not enough, as the raw bytes could stand elsewhere in the same
        // file. After the ASCII "f", 0x82 cannot begin a UTF-8 character.
        EXPECT_EQ(printed.find("Caf\x82"), std::string::npos) << "a stored byte is not UTF-8";
      }
    }
  }
}
}  // namespace
