// The terminal's bytes to PC key codes: the key reader fed bytes with the pauses between
// them, as a terminal nearby and as a slow link deliver them, and the keys an xterm's
// description names.
#include "platform/terminal_keys.h"

#include <curses.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <string>
#include <vector>

#include "screen/keys.h"
#include "screen/text_screen.h"

namespace {
// The result and value are the two things get_wch gives: OK with a character, KEY_CODE_YES with a
// curses key code, or ERR with nothing. The same number can mean different keys under different
// results, so both are needed.
struct DecodedKey {
  const char* name;
  int result;
  unsigned int value;
  uint16_t pc_key;
};

// A PC code has the scan code in its high byte and the character in its low byte: 'e' is 0x1265,
// scan code 0x12 and character 0x65. Keys without a character have a zero low byte, so F1 is
// 0x3B00 and F10, nine keys on, is 0x4400. '!' carries the scan code of the key it shares with 1.
// Zero means that no key came of the reading.
constexpr DecodedKey decoded_keys[] = {
    {"carriage return", OK, '\r', keys::enter},
    {"line feed", OK, '\n', keys::enter},
    {"keypad enter", KEY_CODE_YES, KEY_ENTER, keys::enter},
    {"escape", OK, 27, keys::esc},
    {"backspace key", KEY_CODE_YES, KEY_BACKSPACE, keys::backspace},
    {"delete character", OK, 127, keys::backspace},
    {"control H", OK, 8, keys::backspace},
    {"tab", OK, '\t', keys::tab},
    {"shift tab", KEY_CODE_YES, KEY_BTAB, keys::shift_tab},
    {"up", KEY_CODE_YES, KEY_UP, keys::up},
    {"down", KEY_CODE_YES, KEY_DOWN, keys::down},
    {"left", KEY_CODE_YES, KEY_LEFT, keys::left},
    {"right", KEY_CODE_YES, KEY_RIGHT, keys::right},
    {"home", KEY_CODE_YES, KEY_HOME, keys::home},
    {"keypad home", KEY_CODE_YES, KEY_A1, keys::home},
    {"xterm find (home)", KEY_CODE_YES, KEY_FIND, keys::home},
    {"end", KEY_CODE_YES, KEY_END, keys::end},
    {"xterm select (end)", KEY_CODE_YES, KEY_SELECT, keys::end},
    {"page up", KEY_CODE_YES, KEY_PPAGE, keys::page_up},
    {"page down", KEY_CODE_YES, KEY_NPAGE, keys::page_down},
    {"keypad page down", KEY_CODE_YES, KEY_C3, keys::page_down},
    {"insert", KEY_CODE_YES, KEY_IC, keys::insert},
    {"delete", KEY_CODE_YES, KEY_DC, keys::del},
    {"F1", KEY_CODE_YES, KEY_F(1), 0x3B00},
    {"F2", KEY_CODE_YES, KEY_F(2), 0x3C00},
    {"F10", KEY_CODE_YES, KEY_F(10), 0x4400},
    {"F11 has no PC code", KEY_CODE_YES, KEY_F(11), 0},
    {"letter", OK, 'e', 0x1265},
    {"capital letter", OK, 'Q', 0x1051},
    {"digit", OK, '7', 0x0837},
    {"shifted digit", OK, '!', 0x0221},
    {"semicolon", OK, ';', 0x273B},
    {"full stop", OK, '.', 0x342E},
    {"space", OK, ' ', 0x3920},
    {"tilde", OK, '~', 0x297E},
    {"control A", OK, 1, 0},
    {"control K", OK, 11, keys::ctrl_k},
    {"control U", OK, 21, keys::ctrl_u},
    {"accented letter", OK, 0xE9, 0},
    {"resize", KEY_CODE_YES, KEY_RESIZE, 0},
    {"mouse", KEY_CODE_YES, KEY_MOUSE, 0},
    {"no key", ERR, 0, 0},
};

// Calls pc_key_code directly, which keeps nothing between calls; Esc joined with a later key is
// left to the decoder tests below.
TEST(TerminalKeys, EachTerminalKeyGivesItsPcCode) {
  for (const DecodedKey& key : decoded_keys) {
    EXPECT_EQ(pc_key_code(key.result, key.value), key.pc_key) << key.name;
  }
}

// Bytes that arrive together, then a pause of so many milliseconds.
struct Piece {
  std::string bytes;
  long long pause = 0;
};
using Pieces = std::vector<Piece>;

constexpr long long at_once = 1, short_gap = 5, slow_gap = 80, long_gap = 700, lost = 5000;

// Feeds the pieces in order, each a pause after the one before, then a long quiet; the
// reader starts with pastes taken by a field when field_open is set.
struct Fed {
  std::string typed;   // the keys queued, as their characters ('\n' Enter, '^' Esc, '#' other)
  std::string pasted;  // which of them are pasted text, 'p' for each
  std::vector<uint16_t> codes;
  TerminalAnswers answers;
};

Fed feed(const Pieces& pieces, bool field_open = false, KeyReader reader = {}) {
  take_pastes(reader, field_open);
  long long now = 1000;
  for (const Piece& piece : pieces) {
    for (char byte : piece.bytes) take_byte(reader, static_cast<uint8_t>(byte), now);
    now += piece.pause;
    take_quiet(reader, now);
  }
  take_quiet(reader, now + lost);
  Fed fed;
  while (reader.count > 0) {
    QueuedKey key = take_first_key(reader);
    fed.codes.push_back(key.pc_key);
    auto character = static_cast<char>(key.pc_key & 0xFF);
    if (key.pc_key == keys::enter) character = '\n';
    if (key.pc_key == keys::esc) character = '^';
    if (character < ' ' || character > '~') character = '#';
    fed.typed += character;
    fed.pasted += key.pasted ? 'p' : '.';
  }
  fed.answers = reader.decoder.answers;
  return fed;
}

std::vector<uint16_t> codes_for(const Pieces& pieces) {
  return feed(pieces).codes;
}

struct CodesCase {
  const char* name;
  Pieces pieces;
  std::vector<uint16_t> pc_keys;
};

TEST(TerminalKeys, EscFollowedAtOnceByAKeyIsThatKeyWithAlt) {
  const CodesCase cases[] = {
      {"lone Esc", {{"\033"}}, {keys::esc}},
      {"Esc, then a key after a pause", {{"\033", slow_gap}, {"x"}}, {keys::esc, 0x2D78}},
      {"Alt+x", {{"\033x"}}, {0x2D00}},
      {"Alt+X", {{"\033X"}}, {0x2D00}},
      {"Alt+q", {{"\033q"}}, {0x1000}},
      {"Alt+1", {{"\0331"}}, {0x7800}},
      {"Alt+=", {{"\033="}}, {0x8300}},
      {"Alt+;", {{"\033;"}}, {0x2700}},
      {"Alt+space", {{"\033 "}}, {0x3900}},
      {"Alt+Enter", {{"\033\r"}}, {0x1C00}},
      {"Alt+Backspace", {{"\033\x7f"}}, {0x0E00}},
      {"Alt+Tab", {{"\033\t"}}, {0xA500}},
      {"Alt+Esc", {{"\033\033"}}, {0x0100}},
      {"Alt+Esc, then a key", {{"\033\033x"}}, {0x0100, 0x2D78}},
      {"Alt+Up", {{"\033\033OA"}}, {0x9800}},
      {"Alt+Delete", {{"\033\033[3~"}}, {0xA300}},
      {"Alt+F1", {{"\033\033OP"}}, {0x6800}},
      {"Alt+F10", {{"\033\033[21~"}}, {0x7100}},
      {"Alt+Shift+Tab has no code", {{"\033\033[Z"}}, {}},
      {"keys after Alt are plain", {{"\033aa"}}, {0x1E00, 0x1E61}},
      {"Esc after a key", {{"a\033"}}, {0x1E61, keys::esc}},
      {"Alt with a character outside ASCII is nothing", {{"\033\xc3\xa9q"}}, {0x1071}},
      {"Alt+[ alone", {{"\033["}}, {0x1A00}},
      {"Alt+P alone", {{"\033P"}}, {0x1900}},
      {"Alt+_ alone", {{"\033_"}}, {0x8200}},
  };
  for (const CodesCase& c : cases) EXPECT_EQ(codes_for(c.pieces), c.pc_keys) << c.name;
}

// A terminal's answer that comes after the program stopped waiting for it, or a key
// the key reader has no name for, must not type its letters: "c" and ";" are commands.
TEST(TerminalKeys, ControlSequencesNoKeyReaderKnowsAreDropped) {
  const CodesCase cases[] = {
      {"late device attributes", {{"\033[?63;4cx"}}, {0x2D78}},
      {"late cell size", {{"\033[6;20;10t"}}, {}},
      {"unknown key", {{"\033[1;5C"}}, {}},
      {"unknown SS3 key", {{"\033O2Pq"}}, {0x1071}},
      {"answer in pieces", {{"\033[?6", slow_gap}, {"3;4c", slow_gap}, {"q"}}, {0x1071}},
      {"an Esc ends it", {{"\033[1\033OA"}}, {keys::up}},
      {"a control key ends it", {{"\033[1\r"}}, {keys::enter}},
  };
  for (const CodesCase& c : cases) EXPECT_EQ(codes_for(c.pieces), c.pc_keys) << c.name;
  // A key that goes on past what would end a control sequence: the Linux console's F1.
  KeyReader linux_console;
  add_key_string(linux_console.decoder.keys, "\033[[A", KEY_F(1));
  EXPECT_EQ(feed({{"\033[[A"}}, false, linux_console).codes, std::vector<uint16_t>{0x3B00});
  EXPECT_EQ(codes_for({{"\033[[A"}}), std::vector<uint16_t>{0x1E41}) << "unknown: A typed";
}

// Terminals answer some questions with strings: kitty's graphics answer, DCS and OSC
// reports, SOS and PM. None may type a key; an introducer alone is still Alt with it.
TEST(TerminalKeys, StringsTerminalsAnswerInAreDropped) {
  struct StringCase {
    const char* name;
    Pieces pieces;
    std::vector<uint16_t> pc_keys;
    bool kitty;
  };
  const StringCase cases[] = {
      {"kitty's OK", {{"\033_Gi=31;OK\033\\x"}}, {0x2D78}, true},
      {"kitty's error", {{"\033_Gi=31;ENOENT:no\033\\"}}, {}, false},
      {"a DCS report", {{"\033P1$r0m\033\\"}}, {}, false},
      {"an OSC colour ended by BEL", {{"\033]11;rgb:0000/0000/aaaa\aq"}}, {0x1071}, false},
      {"SOS", {{"\033X junk \033\\q"}}, {0x1071}, false},
      {"PM", {{"\033^ junk \033\\q"}}, {0x1071}, false},
      {"a control key ends it", {{"\033Pab\r"}}, {keys::enter}, false},
      {"an Esc that begins a key ends it", {{"\033]ab\033OA"}}, {keys::up}, false},
      {"a thousand bytes long",
       {{"\033_G" + std::string(1000, 'a') + ";OK\033\\z"}},
       {0x2C7A},
       false},
      {"a clipboard report longer than any answer the program asks for",
       {{"\033]52;c;" + std::string(100000, 'a') + "\033\\z"}},
       {0x2C7A},
       false},
      {"unended, only until a pause", {{"\033Pab", long_gap}, {"z"}}, {0x2C7A}, false},
  };
  for (const StringCase& c : cases) {
    Fed fed = feed(c.pieces);
    EXPECT_EQ(fed.codes, c.pc_keys) << c.name;
    EXPECT_EQ(fed.answers.kitty, c.kitty) << c.name;
  }
}

// The marks a terminal puts around a paste in bracketed paste mode.
const std::string paste_start = "\033[200~", paste_end = "\033[201~";

// What a terminal sends, whole, and what the reader makes of it followed by "q" a
// while later: the keys typed (as Fed shows them) and whether the answers were taken.
struct Sequence {
  const char* name;
  std::string bytes;
  bool field_open;
  std::string typed, pasted;
  bool answered, kitty;
  int cell_width;
};

const Sequence sequences[] = {
    {"arrow, CSI", "\033[A", false, "#q", "..", false, false, 0},
    {"arrow, SS3", "\033OA", false, "#q", "..", false, false, 0},
    {"F5", "\033[15~", false, "#q", "..", false, false, 0},
    {"unknown key", "\033[1;5C", false, "q", ".", false, false, 0},
    {"device attributes", "\033[?63;1;4c", false, "q", ".", true, false, 0},
    {"cell size", "\033[6;20;10t", false, "q", ".", false, false, 10},
    {"DECRQSS", "\033P1$r0;1m\033\\", false, "q", ".", false, false, 0},
    {"XTGETTCAP", "\033P1+r636f6c73=323536\033\\", false, "q", ".", false, false, 0},
    {"DA3", "\033P!|00000000\033\\", false, "q", ".", false, false, 0},
    {"OSC, BEL", "\033]11;rgb:0000/0000/aaaa\a", false, "q", ".", false, false, 0},
    {"OSC, ST", "\033]10;rgb:aaaa/aaaa/aaaa\033\\", false, "q", ".", false, false, 0},
    {"kitty's answer", "\033_Gi=31;OK\033\\", false, "q", ".", false, true, 0},
    {"SOS", "\033X junk \033\\", false, "q", ".", false, false, 0},
    {"PM", "\033^ junk \033\\", false, "q", ".", false, false, 0},
    {"paste into a field", paste_start + "2900 S\rexit" + paste_end, true, "2900 Sq", "pppppp.",
     false, false, 0},
    {"paste where no field is edited", paste_start + "S exit" + paste_end, false, "q", ".", false,
     false, 0},
};

// Only a terminal sends these straight after Esc: cut there, the Esc is the Esc key, and
// the rest is still taken whole.
bool introduced_without_a_letter(const std::string& bytes) {
  return bytes[1] == '[' || bytes[1] == ']' || bytes[1] == '_' || bytes[1] == '^';
}

void expect_taken_whole(const Sequence& sequence, const Pieces& pieces, bool esc_first,
                        const std::string& how) {
  Fed fed = feed(pieces, sequence.field_open);
  std::string esc = esc_first ? "^" : "", esc_pasted = esc_first ? "." : "";
  EXPECT_EQ(fed.typed, esc + sequence.typed) << sequence.name << how;
  EXPECT_EQ(fed.pasted, esc_pasted + sequence.pasted) << sequence.name << how;
  EXPECT_EQ(fed.answers.answered, sequence.answered) << sequence.name << how;
  EXPECT_EQ(fed.answers.kitty, sequence.kitty) << sequence.name << how;
  EXPECT_EQ(fed.answers.cell_width, sequence.cell_width) << sequence.name << how;
}

TEST(TerminalKeys, SequencesCutAnywhereBySlowLinksAreTakenWhole) {
  for (const Sequence& sequence : sequences) {
    const std::string& bytes = sequence.bytes;
    expect_taken_whole(sequence, {{bytes, slow_gap}, {"q"}}, false, " whole");
    for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
      if (cut == 1 && !introduced_without_a_letter(bytes)) continue;
      expect_taken_whole(sequence,
                         {{bytes.substr(0, cut), slow_gap}, {bytes.substr(cut), slow_gap}, {"q"}},
                         cut == 1, " cut after byte " + std::to_string(cut));
    }
    Pieces one_by_one{{bytes.substr(0, 1), short_gap}};
    for (std::size_t at = 1; at < bytes.size(); ++at)
      one_by_one.push_back({bytes.substr(at, 1), slow_gap});
    one_by_one.push_back({"q"});
    expect_taken_whole(sequence, one_by_one, false, " byte by byte");
  }
}

// Bounds: a sequence whose bytes stop coming is dropped after a pause, and what comes
// next is keys again; so is a paste whose end never comes, its text kept.
TEST(TerminalKeys, WhatNeverEndsIsBoundedByAPause) {
  struct BoundCase {
    const char* name;
    Pieces pieces;
    std::string typed, pasted;
  };
  const BoundCase cases[] = {
      {"a control sequence broken off", {{"\033[6;2", long_gap}, {"0q"}}, "0q", ".."},
      {"a string broken off", {{"\033_Gi=31", long_gap}, {"q"}}, "q", "."},
      {"a paste whose end never comes", {{paste_start + "29", paste_quiet}, {"q"}}, "29q", "pp."},
      {"a paste whose end is cut after its Esc",
       {{paste_start + "29\033", paste_quiet}, {"q"}},
       "29q",
       "pp."},
      {"a paste slow but going on",
       {{paste_start + "2", long_gap}, {"9", long_gap}, {paste_end + "q"}},
       "29q",
       "pp."},
  };
  for (const BoundCase& c : cases) {
    Fed fed = feed(c.pieces, true);
    EXPECT_EQ(fed.typed, c.typed) << c.name;
    EXPECT_EQ(fed.pasted, c.pasted) << c.name;
  }
}

// At the start the program asks the terminal questions: until their last answer comes,
// an Esc waits as long as a sequence does, for an answer cut after its Esc is no Esc key
// (it would end the title, or the program at the main menu).
TEST(TerminalKeys, AnEscCutFromTheAnswersDueIsNoEscKey) {
  struct DueCase {
    const char* name;
    long long due_until;
    Pieces pieces;
    std::string typed;
  };
  const long long start = 1000, a_while = start + 5000;
  const DueCase cases[] = {
      {"the answer cut after its Esc",
       a_while,
       {{"\033", slow_gap}, {"[?63;4c", slow_gap}, {"q"}},
       "q"},
      {"an Esc alone is still the Esc key", a_while, {{"\033", long_gap}, {"q"}}, "^q"},
      {"once answered, the Esc key is told at once again",
       a_while,
       {{"\033[?63;4c", short_gap}, {"\033", slow_gap}, {"x"}},
       "^x"},
      {"after the time the answers were due", start, {{"\033", slow_gap}, {"x"}}, "^x"},
  };
  for (const DueCase& c : cases) {
    KeyReader reader;
    expect_terminal_answers(reader, c.due_until);
    Fed fed = feed(c.pieces, false, reader);
    EXPECT_EQ(fed.typed, c.typed) << c.name;
  }
  KeyReader reader;
  expect_terminal_answers(reader, a_while);
  EXPECT_TRUE(feed({{"\033", slow_gap}, {"[?63;4c"}}, false, reader).answers.answered);
}

// Bytes found after the program was busy arrived some time between its last look and
// now: the pauses around them count as short as they may have been, so that a key cut
// in two is not read as Esc for the program's being late.
TEST(TerminalKeys, BytesReadLateCountAsArrivedStraightAfterTheLastLook) {
  KeyReader reader;
  const uint8_t escape[] = {27}, rest[] = {'[', 'A'};
  take_bytes(reader, escape, 1, 0, 200);
  take_quiet(reader, 200 + escape_delay - 1);
  EXPECT_EQ(reader.count, 0u) << "the Esc read at 200 may have come just then";
  take_bytes(reader, rest, 2, 210, 900);
  ASSERT_EQ(reader.count, 1u);
  EXPECT_EQ(take_first_key(reader).pc_key, keys::up);
}

// --- The key reader: pastes and the queue

struct PasteStep {
  enum Kind { bytes, field_opens, field_closes } kind;
  std::string text;  // bytes arrive in one piece, a pause after them
};

// The strings typed and pasted run side by side, one character per queued key: "abx" with "pp."
// means that a and b were pasted and x was pressed.
struct PasteCase {
  const char* name;
  std::vector<PasteStep> steps;
  std::string typed;   // the keys queued, as their characters ('\n' for Enter)
  std::string pasted;  // which of them are pasted text, 'p' for each
};

void feed_piece(KeyReader& reader, const std::string& bytes, long long& now) {
  for (char byte : bytes) take_byte(reader, static_cast<uint8_t>(byte), now);
  now += slow_gap;
  take_quiet(reader, now);
}

// Empties the queue, adding to pasted one 'p' or '.' for each key taken. The low byte of a code is
// its character; Enter is written as a newline so that the expected strings stay readable.
std::string characters_of(KeyReader& reader, std::string& pasted) {
  std::string text;
  while (reader.count > 0) {
    QueuedKey key = take_first_key(reader);
    text += key.pc_key == keys::enter ? '\n' : static_cast<char>(key.pc_key & 0xFF);
    pasted += key.pasted ? 'p' : '.';
  }
  return text;
}

TEST(KeyReader, APasteIsTextOnlyForTheFieldItBeganIn) {
  using S = PasteStep;
  const PasteCase cases[] = {
      {"into a field, in pieces",
       {{S::field_opens, ""},
        {S::bytes, paste_start + "ab"},
        {S::bytes, "c"},
        {S::bytes, "d" + paste_end}},
       "abcd",
       "pppp"},
      {"its first line only",
       {{S::field_opens, ""},
        {S::bytes, paste_start + "ab\r"},
        {S::bytes, "s\rsh\n" + paste_end + "x"}},
       "abx",
       "pp."},
      {"tabs, Esc and arrows are not keys",
       {{S::field_opens, ""}, {S::bytes, paste_start + "a\tb\033c\033[Ad\x7f\x01" + paste_end}},
       "abd",
       "ppp"},
      {"where no field is edited, dropped whole",
       {{S::bytes, paste_start + "gsq"},
        {S::field_opens, ""},
        {S::bytes, "rest" + paste_end + "e"}},
       "e",
       "."},
      {"the rest dropped once the field takes no more",
       {{S::field_opens, ""},
        {S::bytes, paste_start + "ab"},
        {S::field_closes, ""},
        {S::field_opens, ""},
        {S::bytes, "cd" + paste_end + "f"}},
       "f",
       "."},
      {"keys typed before it stay",
       {{S::bytes, "x"},
        {S::field_opens, ""},
        {S::bytes, paste_start + "yz" + paste_end},
        {S::field_closes, ""}},
       "x",
       "."},
      {"a paste looking like an answer is text",
       {{S::field_opens, ""}, {S::bytes, paste_start + "\033[6;20;10t" + paste_end}},
       "",
       ""},
  };
  for (const PasteCase& c : cases) {
    KeyReader reader;
    long long now = 0;
    for (const PasteStep& step : c.steps) {
      if (step.kind == PasteStep::bytes) feed_piece(reader, step.text, now);
      if (step.kind != PasteStep::bytes) take_pastes(reader, step.kind == PasteStep::field_opens);
    }
    std::string pasted;
    EXPECT_EQ(characters_of(reader, pasted), c.typed) << c.name;
    EXPECT_EQ(pasted, c.pasted) << c.name;
    EXPECT_EQ(reader.decoder.answers.cell_width, 0) << c.name;
  }
}

TEST(KeyReader, TheQueueKeepsItsOrderAndNeverGrowsPastItsSize) {
  KeyReader reader;
  long long now = 0;
  for (int round = 0; round < 3; ++round) {
    feed_piece(reader, "ab", now);
    std::string pasted;
    EXPECT_EQ(characters_of(reader, pasted), "ab");
  }
  feed_piece(reader, std::string(key_queue_capacity + 100, 'q'), now);
  EXPECT_TRUE(key_queue_full(reader));
  EXPECT_EQ(reader.count, key_queue_capacity);
  EXPECT_EQ(take_first_key(reader).pc_key, keys::of_char('q'));
  feed_piece(reader, "z", now);
  EXPECT_EQ(reader.queue[(reader.first + reader.count - 1) % key_queue_capacity].pc_key,
            keys::of_char('z'));
}

struct SentKey {
  const char* bytes;
  uint16_t pc_key;
};

// What terminals send, whether or not the plain xterm description knows it.
constexpr SentKey sent_keys[] = {
    {"\033[1~", keys::home}, {"\033[4~", keys::end},     {"\033[H", keys::home},
    {"\033[F", keys::end},   {"\033OH", keys::home},     {"\033OF", keys::end},
    {"\033[7~", keys::home}, {"\033[8~", keys::end},     {"\033[2~", keys::insert},
    {"\033[3~", keys::del},  {"\033[5~", keys::page_up}, {"\033[6~", keys::page_down},
    {"\033[A", keys::up},    {"\033OB", keys::down},     {"\033[Z", keys::shift_tab},
    {"\033OP", 0x3B00},      {"\033[11~", 0x3B00},       {"\033[21~", 0x4400},
    {"\033", keys::esc},     {"\r", keys::enter},        {"\x7f", keys::backspace},
    {"h", 0x2368},
};

// The keys an xterm's description names, with the common ones after them.
TEST(TerminalKeys, TheKeysOfTheTerminalsDescriptionGiveTheirPcCodes) {
  FILE* nowhere = std::fopen("/dev/null", "w+");
  ASSERT_NE(nowhere, nullptr);
  SCREEN* terminal = newterm("xterm", nowhere, nowhere);
  ASSERT_NE(terminal, nullptr);
  KeyReader reader;
  reader.decoder.keys = terminal_key_strings();
  endwin();
  delscreen(terminal);
  std::fclose(nowhere);
  for (const SentKey& key : sent_keys) {
    std::vector<uint16_t> expected;
    if (key.pc_key != 0) expected.push_back(key.pc_key);
    EXPECT_EQ(feed({{key.bytes}}, false, reader).codes, expected)
        << testing::PrintToString(std::string(key.bytes));
  }
}

// One exchange with a terminal that answers badly: what it sends, the keys that should come
// through and the answers that should be kept.
struct HostileAnswer {
  const char* name;
  std::vector<std::string> pieces;  // each written once the one before has been read
  std::vector<uint16_t> pc_keys;    // the keys typed among them
  TerminalAnswers taken;
};

// The introducer stays in one piece because the reader is run dry after each piece: "\033" or
// "\033[" by itself would become Esc or Alt+[. From "\033[6" on, pauses do not matter.
std::vector<std::string> byte_by_byte(const std::string& introducer, const std::string& rest) {
  std::vector<std::string> pieces{introducer};
  for (char byte : rest) pieces.emplace_back(1, byte);
  return pieces;
}

std::string repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

const TerminalAnswers none{};
// Width comes before height here, while the terminal's report names the height first:
// "\033[6;20;10t" is a cell 10 wide and 20 high.
const TerminalAnswers cell_10_by_20{false, false, 10, 20, 0, 0};
// Full PC codes, scan code included, since the typed keys are compared whole and not by character.
const uint16_t a = keys::of_char('a'), b = keys::of_char('b'), g = keys::of_char('g'),
               x = keys::of_char('x'), z = keys::of_char('z');

// Answers no terminal should give, each piece a pause after the one before: none may
// crash, allocate, overflow or type a key, and none out of bounds is taken.
const HostileAnswer hostile_answers[] = {
    {"huge cell", {"\033[6;100000;100000t"}, {}, none},
    {"overflowing cell height", {"\033[6;99999999999999999999;8t"}, {}, none},
    {"huge text area", {"\033[4;99999;99999t"}, {}, none},
    {"cell of 1000 pixels", {"\033[6;1000;1000t"}, {}, none},
    {"cell as wide as int allows", {"\033[6;30000;2147483647t"}, {}, none},
    {"cell wider than int allows", {"\033[6;20;2147483648t"}, {}, none},
    {"zero cell", {"\033[6;0;0t"}, {}, none},
    {"zero height", {"\033[6;0;10t"}, {}, none},
    {"negative height", {"\033[6;-20;10t"}, {}, none},
    {"empty numbers", {"\033[6;;t"}, {}, none},
    {"a number too many", {"\033[6;20;10;5t"}, {}, none},
    {"a number too few", {"\033[6;20t"}, {}, none},
    {"a marker it has not", {"\033[>6;20;10t"}, {}, none},
    {"an intermediate byte", {"\033[6;20;10 t"}, {}, none},
    {"just past the largest cell", {"\033[6;257;128t"}, {}, none},
    {"text area past the largest", {"\033[4;32768;800t"}, {}, none},
    {"ten thousand digits", {"\033[6;" + std::string(10000, '9') + "t", "x"}, {x}, none},
    {"a sequence longer than any answer", {"\033[6;20;" + std::string(80, '0') + "10t"}, {}, none},
    {"attributes overflowing", {"\033[?63;99999999999999999999;4c"}, {}, {true, true, 0, 0, 0, 0}},
    {"truncated, ended by a key", {"\033[6;20;1", "ab"}, {b}, none},
    {"truncated, then a whole answer", {"\033[6;20", "\033[6;20;10t"}, {}, cell_10_by_20},
    {"split byte by byte", byte_by_byte("\033[6", ";20;10t"), {}, cell_10_by_20},
    {"split in two", {"\033[6;2", "0;10t"}, {}, cell_10_by_20},
    {"late, after keys", {"g", "x", "\033[6;20;10t"}, {g, x}, cell_10_by_20},
    {"mixed with keys",
     {"a\033[6;20;10tb\033[4;500;800tx\033[?62;4cz"},
     {a, b, x, z},
     {true, true, 10, 20, 800, 500}},
    {"among arrows", {"\033OA\033[6;20;10t\033[B"}, {keys::up, keys::down}, cell_10_by_20},
    {"a good answer not undone by a bad one",
     {"\033[6;20;10t\033[6;0;0t\033[6;9999999;9t"},
     {},
     cell_10_by_20},
    {"a flood of answers", {repeated("\033[6;20;10t", 2000) + "z"}, {z}, cell_10_by_20},
    {"a flood of hostile answers", {repeated("\033[4;99999;99999t", 2000) + "z"}, {z}, none},
    {"inside a paste", {paste_start + "\033[6;20;10t" + paste_end}, {}, none},
};

TEST(TerminalKeys, HostileAnswersAreNeitherTakenNorTypedAndCostNoMemory) {
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  for (const HostileAnswer& c : hostile_answers) {
    Pieces pieces;
    for (const std::string& piece : c.pieces) pieces.push_back({piece, slow_gap});
    Fed fed = feed(pieces);
    const TerminalAnswers& taken = fed.answers;
    EXPECT_EQ(fed.codes, c.pc_keys) << c.name;
    EXPECT_EQ(taken.answered, c.taken.answered) << c.name;
    EXPECT_EQ(taken.sixel, c.taken.sixel) << c.name;
    EXPECT_EQ(taken.cell_width, c.taken.cell_width) << c.name;
    EXPECT_EQ(taken.cell_height, c.taken.cell_height) << c.name;
    EXPECT_EQ(taken.area_width, c.taken.area_width) << c.name;
    EXPECT_EQ(taken.area_height, c.taken.area_height) << c.name;
    GraphicsChoice choice = choose_graphics(GraphicsSetting::sixel, taken, {25, 80, 0, 0});
    EXPECT_LE(choice.width, screen_columns * largest_cell_width) << c.name;
    EXPECT_LE(choice.height, screen_rows * largest_cell_height) << c.name;
  }
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 4 * 1024) << "kilobytes more at the peak";
}
}  // namespace
