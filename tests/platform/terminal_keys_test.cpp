// Terminal keys to PC key codes: the decoder fed directly, and whole byte sequences
// read by curses from a pipe with the extra key sequences bound.
#include "platform/terminal_keys.h"

#include <curses.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "screen/keys.h"
#include "screen/text_screen.h"

namespace {
struct DecodedKey {
  const char* name;
  int result;
  unsigned int value;
  uint16_t pc_key;
};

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

TEST(TerminalKeys, EachTerminalKeyGivesItsPcCode) {
  for (const DecodedKey& key : decoded_keys) {
    EXPECT_EQ(pc_key_code(key.result, key.value), key.pc_key) << key.name;
  }
}

struct Reading {
  int result;
  unsigned int value;
};
constexpr Reading nothing_more = {ERR, 0};
constexpr Reading esc_key = {OK, 27};

struct AltCase {
  const char* name;
  std::vector<Reading> readings;
  std::vector<uint16_t> pc_keys;  // the codes given, in order
};

// The codes one decoder gives for the readings, in order.
std::vector<uint16_t> decoded(const std::vector<Reading>& readings) {
  KeyDecoder decoder;
  std::vector<uint16_t> given;
  for (const Reading& reading : readings) {
    uint16_t pc_key = decode_terminal_key(decoder, reading.result, reading.value);
    if (pc_key != 0) given.push_back(pc_key);
  }
  return given;
}

TEST(TerminalKeys, EscFollowedAtOnceByAKeyIsThatKeyWithAlt) {
  const AltCase cases[] = {
      {"lone Esc", {esc_key, nothing_more}, {keys::esc}},
      {"Alt+x", {esc_key, {OK, 'x'}, nothing_more}, {0x2D00}},
      {"Alt+X", {esc_key, {OK, 'X'}}, {0x2D00}},
      {"Alt+q", {esc_key, {OK, 'q'}}, {0x1000}},
      {"Alt+1", {esc_key, {OK, '1'}}, {0x7800}},
      {"Alt+=", {esc_key, {OK, '='}}, {0x8300}},
      {"Alt+;", {esc_key, {OK, ';'}}, {0x2700}},
      {"Alt+space", {esc_key, {OK, ' '}}, {0x3900}},
      {"Alt+Enter", {esc_key, {OK, '\r'}}, {0x1C00}},
      {"Alt+Backspace", {esc_key, {OK, 127}}, {0x0E00}},
      {"Alt+Tab", {esc_key, {OK, '\t'}}, {0xA500}},
      {"Alt+Esc", {esc_key, esc_key, nothing_more}, {0x0100}},
      {"Alt+Up", {esc_key, {KEY_CODE_YES, KEY_UP}}, {0x9800}},
      {"Alt+Delete", {esc_key, {KEY_CODE_YES, KEY_DC}}, {0xA300}},
      {"Alt+F1", {esc_key, {KEY_CODE_YES, KEY_F(1)}}, {0x6800}},
      {"Alt+F10", {esc_key, {KEY_CODE_YES, KEY_F(10)}}, {0x7100}},
      {"Alt+Shift+Tab has no code", {esc_key, {KEY_CODE_YES, KEY_BTAB}, nothing_more}, {}},
      {"keys after Alt are plain", {esc_key, {OK, 'a'}, {OK, 'a'}, nothing_more}, {0x1E00, 0x1E61}},
      {"Esc after a key", {{OK, 'a'}, esc_key, nothing_more}, {0x1E61, keys::esc}},
  };
  for (const AltCase& c : cases) EXPECT_EQ(decoded(c.readings), c.pc_keys) << c.name;
}

std::vector<Reading> typed(const char* text) {
  std::vector<Reading> readings;
  for (const char* c = text; *c != 0; ++c) readings.push_back({OK, static_cast<unsigned char>(*c)});
  return readings;
}

std::vector<Reading> joined(std::initializer_list<std::vector<Reading>> parts) {
  std::vector<Reading> readings;
  for (const std::vector<Reading>& part : parts)
    readings.insert(readings.end(), part.begin(), part.end());
  return readings;
}

// A terminal's answer that comes after the program stopped waiting for it, or a key
// the key reader has no name for, must not type its letters: "c" and ";" are commands.
TEST(TerminalKeys, ControlSequencesNoKeyReaderKnowsAreDropped) {
  const AltCase cases[] = {
      {"Alt+[", joined({typed("\033["), {nothing_more}}), {0x1A00}},
      {"late device attributes", joined({typed("\033[?63;4c"), typed("x")}), {0x2D78}},
      {"late cell size", joined({typed("\033[6;20;10t"), {nothing_more}}), {}},
      {"unknown key", joined({typed("\033[1;5C"), {nothing_more}}), {}},
      {"answer in pieces",
       joined({typed("\033[?6"), {nothing_more}, typed("3;4c"), {nothing_more}, typed("q")}),
       {0x1071}},
      {"a key code ends it", joined({typed("\033[1"), {{KEY_CODE_YES, KEY_UP}}}), {keys::up}},
  };
  for (const AltCase& c : cases) EXPECT_EQ(decoded(c.readings), c.pc_keys) << c.name;
}

// --- The key reader: pastes and the queue

struct PasteStep {
  enum Kind { bytes, field_opens, field_closes } kind;
  std::string text;  // bytes arrive in one piece, nothing straight after
};

struct PasteCase {
  const char* name;
  std::vector<PasteStep> steps;
  std::string typed;   // the keys queued, as their characters ('\n' for Enter)
  std::string pasted;  // which of them are pasted text, 'p' for each
};

const std::string paste_start = "\033[200~", paste_end = "\033[201~";

// Feeds the bytes as curses gives them, the paste marks as the key codes they are bound to.
void feed(KeyReader& reader, const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    for (const auto& [mark, code] :
         {std::pair{paste_start, paste_start_key}, {paste_end, paste_end_key}}) {
      if (bytes.compare(i, mark.size(), mark) == 0) {
        take_reading(reader, KEY_CODE_YES, static_cast<unsigned>(code), false);
        i += mark.size();
        goto next;
      }
    }
    take_reading(reader, OK, static_cast<unsigned char>(bytes[i++]), false);
  next:;
  }
  take_reading(reader, ERR, 0, false);
}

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
    for (const PasteStep& step : c.steps) {
      if (step.kind == PasteStep::bytes) feed(reader, step.text);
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
  for (int round = 0; round < 3; ++round) {
    feed(reader, "ab");
    std::string pasted;
    EXPECT_EQ(characters_of(reader, pasted), "ab");
  }
  feed(reader, std::string(key_queue_capacity + 100, 'q'));
  EXPECT_TRUE(key_queue_full(reader));
  EXPECT_EQ(reader.count, key_queue_capacity);
  EXPECT_EQ(take_first_key(reader).pc_key, keys::of_char('q'));
  feed(reader, "z");
  EXPECT_EQ(reader.queue[(reader.first + reader.count - 1) % key_queue_capacity].pc_key,
            keys::of_char('z'));
}

// Terminals answer some questions with strings: kitty's graphics answer, DCS and OSC
// reports. None may type a key, in one piece or in several; an introducer alone is still
// Alt with it.
TEST(TerminalKeys, StringsTerminalsAnswerInAreDropped) {
  struct StringCase {
    const char* name;
    std::vector<Reading> readings;
    std::vector<uint16_t> pc_keys;
    bool kitty;
  };
  const StringCase cases[] = {
      {"kitty's OK", joined({typed("\033_Gi=31;OK\033\\x"), {nothing_more}}), {0x2D78}, true},
      {"kitty's error", joined({typed("\033_Gi=31;ENOENT:no\033\\"), {nothing_more}}), {}, false},
      {"kitty's OK in pieces",
       joined({typed("\033_Gi=31;O"), {nothing_more}, typed("K\033"), {nothing_more}, typed("\\")}),
       {},
       true},
      {"a DCS report", joined({typed("\033P1$r0m\033\\"), {nothing_more}}), {}, false},
      {"an OSC colour ended by BEL",
       joined({typed("\033]11;rgb:0000/0000/aaaa\aq"), {nothing_more}}),
       {0x1071},
       false},
      {"Alt+P", joined({typed("\033P"), {nothing_more}}), {0x1900}, false},
      {"Alt+_", joined({typed("\033_"), {nothing_more}}), {0x8200}, false},
      {"a control key ends it", joined({typed("\033Pab\r"), {nothing_more}}), {keys::enter}, false},
      {"a key code ends it",
       joined({typed("\033]ab"), {{KEY_CODE_YES, KEY_UP}}}),
       {keys::up},
       false},
      {"a thousand bytes long",
       joined({typed("\033_G"),
               typed(std::string(1000, 'a').c_str()),
               typed(";OK\033\\z"),
               {nothing_more}}),
       {0x2C7A},
       false},
  };
  for (const StringCase& c : cases) {
    KeyDecoder decoder;
    std::vector<uint16_t> given;
    for (const Reading& reading : c.readings) {
      uint16_t pc_key = decode_terminal_key(decoder, reading.result, reading.value);
      if (pc_key != 0) given.push_back(pc_key);
    }
    EXPECT_EQ(given, c.pc_keys) << c.name;
    EXPECT_EQ(decoder.answers.kitty, c.kitty) << c.name;
  }
}

struct SentKey {
  const char* bytes;
  uint16_t pc_key;
};

// What terminals send that the plain xterm description does not all know.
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

// A curses screen for the xterm description that reads its keys from a pipe.
class KeysFromPipe : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe(input), 0);
    keyboard = fdopen(input[0], "r");
    display = std::fopen("/dev/null", "w");
    terminal = newterm("xterm", display, keyboard);
    ASSERT_NE(terminal, nullptr);
    keypad(stdscr, TRUE);
    set_escdelay(25);
    timeout(1000);
    define_missing_key_sequences();
  }
  void TearDown() override {
    if (terminal != nullptr) {
      endwin();
      delscreen(terminal);
    }
    std::fclose(display);
    std::fclose(keyboard);
    close(input[1]);
  }

  uint16_t key_for(const std::string& bytes) {
    EXPECT_EQ(write(input[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    wint_t value = 0;
    int result = get_wch(&value);
    return pc_key_code(result, value);
  }

  int input[2] = {-1, -1};
  FILE* keyboard = nullptr;
  FILE* display = nullptr;
  SCREEN* terminal = nullptr;
};

TEST_F(KeysFromPipe, EscBeforeAnotherKeyInOneWriteIsAlt) {
  struct Case {
    const char* bytes;
    std::vector<uint16_t> pc_keys;
  };
  const Case cases[] = {
      {"\033x", {0x2D00}},          {"\033", {keys::esc}},      {"\033\033OA", {0x9800}},
      {"\033xy", {0x2D00, 0x1579}}, {"\033[?63;4cx", {0x2D78}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(write(input[1], c.bytes, std::strlen(c.bytes)),
              static_cast<ssize_t>(std::strlen(c.bytes)));
    KeyDecoder decoder;
    std::vector<uint16_t> given;
    timeout(0);
    for (int result = OK; result != ERR;) {
      wint_t value = 0;
      result = get_wch(&value);
      uint16_t pc_key = decode_terminal_key(decoder, result, value);
      if (pc_key != 0) given.push_back(pc_key);
    }
    EXPECT_EQ(given, c.pc_keys) << testing::PrintToString(std::string(c.bytes));
  }
}

TEST_F(KeysFromPipe, TerminalSequencesGiveTheirPcCodes) {
  for (const SentKey& key : sent_keys) {
    EXPECT_EQ(key_for(key.bytes), key.pc_key) << testing::PrintToString(std::string(key.bytes));
  }
}

struct HostileAnswer {
  const char* name;
  std::vector<std::string> pieces;  // each written once the one before has been read
  std::vector<uint16_t> pc_keys;    // the keys typed among them
  TerminalAnswers taken;
};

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
const TerminalAnswers cell_10_by_20{false, false, 10, 20, 0, 0};
const uint16_t a = keys::of_char('a'), b = keys::of_char('b'), g = keys::of_char('g'),
               x = keys::of_char('x'), z = keys::of_char('z');

// Answers no terminal should give, through curses as the program reads them: none may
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

TEST_F(KeysFromPipe, HostileAnswersAreNeitherTakenNorTypedAndCostNoMemory) {
  timeout(0);
  define_key(paste_start.c_str(), paste_start_key);
  define_key(paste_end.c_str(), paste_end_key);
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  for (const HostileAnswer& c : hostile_answers) {
    KeyReader reader;
    std::vector<uint16_t> typed;
    for (const std::string& piece : c.pieces) {
      ASSERT_EQ(write(input[1], piece.data(), piece.size()), static_cast<ssize_t>(piece.size()));
      for (int result = OK; result != ERR;) {
        wint_t value = 0;
        result = get_wch(&value);
        take_reading(reader, result, value, false);
        while (reader.count > 0) typed.push_back(take_first_key(reader).pc_key);
      }
    }
    const TerminalAnswers& taken = reader.decoder.answers;
    EXPECT_EQ(typed, c.pc_keys) << c.name;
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
