// Fuzz target: what a terminal sends, cut into pieces, to the key reader and then the
// graphics choice: arbitrary bytes and key codes, pastes, fields opening and closing, and
// well-formed answers (control sequences and kitty's strings) slipped in between keys.
// Bounds are checked after every reading; an answer slipped in must change no key and be
// taken exactly when in bounds.
//
// Input: 6 bytes of window (rows, columns, pixel width and height as two bytes each),
// one of setting, then a stream where 0xFA-0xFF are commands and the next byte their
// argument, every other byte a character read.
#include <curses.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/terminal_keys.h"
#include "platform/terminal_query.h"

namespace {
// Feeds one stream of readings to two key readers, the second of which also gets terminal answers
// slipped in, and demands the same keys from both. The entry point decodes the stream: read_both
// passes on ordinary readings, take_keys empties the queues now and then, and slip_in_answer
// compares the answers held before and after. At the end the queues are drained, the two key lists
// compared, and choose_graphics is run on what each reader learnt. A broken rule prints its text
// and aborts, which the fuzzer records as a crash.
void stop(const char* rule) {
  std::fprintf(stderr, "\nRULE BROKEN: %s\n", rule);
  std::abort();
}

void check(bool holds, const char* rule) {
  if (!holds) stop(rule);
}

// Zero means the side has not been told; a negative value fails.
bool side_told(int value, int largest) {
  return value == 0 || (value > 0 && value <= largest);
}

void check_reader(const KeyReader& reader) {
  // A full queue may have count equal to the capacity, but first is an index and must stay below
  // it. Both are checked before the queue is walked further down.
  check(reader.count <= key_queue_capacity && reader.first < key_queue_capacity,
        "the key queue stays within its size");
  check(reader.decoder.sequence_length <= sizeof reader.decoder.sequence,
        "a control sequence is kept within its buffer");
  const TerminalAnswers& answers = reader.decoder.answers;
  check(side_told(answers.cell_width, largest_cell_width) &&
            side_told(answers.cell_height, largest_cell_height) &&
            side_told(answers.area_width, largest_area_side) &&
            side_told(answers.area_height, largest_area_side),
        "every size taken is in bounds");
  for (std::size_t i = 0; i < reader.count; ++i) {
    // The queue is a ring: with first on the last slot, i = 1 wraps to slot 0.
    const QueuedKey& key = reader.queue[(reader.first + i) % key_queue_capacity];
    auto character = static_cast<uint8_t>(key.pc_key & 0xFF);
    check(!key.pasted || (character >= ' ' && character <= '~'),
          "pasted keys are printable characters");
  }
}

// Two readers fed the same: the second also gets the answers slipped in.
struct Readers {
  KeyReader plain, answered;
  // The keys taken so far over the whole run, in order; they are compared only once both queues
  // are drained.
  std::vector<uint16_t> plain_keys, answered_keys;
};

// Both readers are checked after each reading, so a broken bound shows at the reading that caused
// it.
void read_both(Readers& r, int result, unsigned int value) {
  take_reading(r.plain, result, value, false);
  take_reading(r.answered, result, value, false);
  check_reader(r.plain);
  check_reader(r.answered);
}

// Stops early on an empty queue, so most may be larger than the number of keys waiting.
void take_keys(KeyReader& reader, std::vector<uint16_t>& keys, std::size_t most) {
  for (; most > 0 && reader.count > 0; --most) keys.push_back(take_first_key(reader).pc_key);
}

bool between_keys(const KeyDecoder& decoder) {
  return !decoder.escape_held && !decoder.in_control_sequence && decoder.string_introducer == 0;
}

// A well-formed answer: kind picks which, the numbers come from the input.
void slip_in_answer(Readers& r, uint8_t kind, int first, int second) {
  // Within an unfinished sequence the answer's bytes would become part of that sequence and the
  // two readers would rightly differ. The command is then dropped, though its numbers have already
  // been read from the input.
  if (!between_keys(r.answered.decoder)) return;
  // The escape that opens the answer is sent on its own below, so the text begins with the byte
  // after it.
  std::string answer = "[";
  // Height comes before width in these answers: first 20 and second 10 give "[6;20;10t", a cell 20
  // high and 10 wide. The checks below pair second with width for that reason.
  if (kind % 4 == 0) answer += "6;" + std::to_string(first) + ";" + std::to_string(second) + "t";
  if (kind % 4 == 1) answer += "4;" + std::to_string(first) + ";" + std::to_string(second) + "t";
  if (kind % 4 == 2) answer += "?62;" + std::to_string(first % 30) + "c";
  // An odd second makes an OK closed by escape and backslash, an even one an error closed by BEL,
  // so both endings are tried.
  if (kind % 4 == 3) answer = "_Gi=" + std::to_string(first) + (second % 2 ? ";OK\033\\" : ";E\a");
  // A copy, not a reference, because the readings that follow change the original.
  TerminalAnswers before = r.answered.decoder.answers;
  take_reading(r.answered, OK, 033, false);
  for (char byte : answer) take_reading(r.answered, OK, static_cast<unsigned char>(byte), false);
  check_reader(r.answered);
  check(between_keys(r.answered.decoder), "a whole answer leaves the reader between keys");
  const TerminalAnswers& after = r.answered.decoder.answers;
  if (r.answered.in_paste) {
    check(after.cell_width == before.cell_width && after.area_width == before.area_width &&
              after.answered == before.answered && after.kitty == before.kitty,
          "an answer inside a paste is not taken");
    return;
  }
  bool cell_fits =
      second >= 1 && second <= largest_cell_width && first >= 1 && first <= largest_cell_height;
  bool area_fits =
      first >= 1 && first <= largest_area_side && second >= 1 && second <= largest_area_side;
  if (kind % 4 == 0) {
    // A size out of bounds must leave the earlier one standing, not clear it.
    check(cell_fits
              ? after.cell_width == second && after.cell_height == first
              : after.cell_width == before.cell_width && after.cell_height == before.cell_height,
          "a cell size is taken exactly when it is in bounds");
  }
  if (kind % 4 == 1) {
    check(area_fits
              ? after.area_width == second && after.area_height == first
              : after.area_width == before.area_width && after.area_height == before.area_height,
          "a text area is taken exactly when it is in bounds");
  }
  if (kind % 4 == 2) {
    // Attribute 4 announces sixel: first = 34 sends "?62;4c" and must set it. Any other number
    // must clear it, even after an earlier answer had set it.
    check(after.answered && after.sixel == (first % 30 == 4), "the attributes are taken");
  }
  if (kind % 4 == 3) {
    // Once kitty has answered OK, a later error does not take that back.
    check(after.kitty == (before.kitty || second % 2 == 1), "kitty's answer is taken");
  }
}

// The paste start and end keys are among these, so the stream can open and close pastes in both
// readers alike.
constexpr int key_codes[] = {KEY_UP,    KEY_DOWN, KEY_DC,   KEY_F(1),        KEY_F(12),
                             KEY_ENTER, KEY_BTAB, KEY_HOME, paste_start_key, paste_end_key};

// Reads up to three bytes, highest first, and moves at past them; at the end of the input it makes
// do with fewer. The result is 0 to 39999: bytes 1, 0, 0 give 65536, which becomes 25536.
int number_from(const uint8_t* data, std::size_t size, std::size_t& at) {
  long long value = 0;
  for (int i = 0; i < 3 && at < size; ++i) value = value * 256 + data[at++];
  return static_cast<int>(value % 40000);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // Returning -1 tells libFuzzer not to keep the input in its corpus.
  if (size < 7) return -1;
  TerminalSize window{data[0], data[1], data[2] << 8 | data[3], data[4] << 8 | data[5]};
  auto setting = static_cast<GraphicsSetting>(data[6] % 4);
  Readers r;
  for (std::size_t at = 7; at < size;) {
    uint8_t byte = data[at++];
    // Only looked at here; each command that uses the argument steps over it itself, so after 0xFF
    // or a character it is read again as the next byte. At the end of the input it counts as 0.
    uint8_t argument = at < size ? data[at] : 0;
    switch (byte) {
      case 0xFF:  // nothing straight after: the piece ends
        read_both(r, ERR, 0);
        break;
      case 0xFE:
        ++at;
        read_both(r, KEY_CODE_YES,
                  static_cast<unsigned>(key_codes[argument % std::size(key_codes)]));
        break;
      case 0xFD:
        ++at;
        take_pastes(r.plain, argument & 1);
        take_pastes(r.answered, argument & 1);
        break;
      case 0xFC:
        ++at;
        take_keys(r.plain, r.plain_keys, argument);
        take_keys(r.answered, r.answered_keys, argument);
        break;
      case 0xFB: {
        ++at;
        // Two statements fix which number is read first; as arguments of one call their order
        // would be unspecified.
        int first = number_from(data, size, at);
        int second = number_from(data, size, at);
        slip_in_answer(r, argument, first, second);
        break;
      }
      case 0xFA:  // a wide character
        ++at;
        // Gives 256 to 24991, so the value never fits in one byte.
        read_both(r, OK, 0x100u + argument * 97u);
        break;
      default:
        read_both(r, OK, byte);
    }
  }
  // Ends the last piece for both readers before the queues are drained; the capacity is the most a
  // queue can hold, so nothing stays behind.
  read_both(r, ERR, 0);
  take_keys(r.plain, r.plain_keys, key_queue_capacity);
  take_keys(r.answered, r.answered_keys, key_queue_capacity);
  check(r.plain_keys == r.answered_keys, "answers among the keys change no key");
  for (const KeyReader* reader : {&r.plain, &r.answered}) {
    GraphicsChoice choice = choose_graphics(setting, reader->decoder.answers, window);
    bool image = choice.sixel || choice.kitty;
    check(!(choice.sixel && choice.kitty), "the graphics choice is one kind of image at most");
    // Whichever image is chosen needs a usable cell size; without an image both sides must be
    // zero.
    check(image ? choice.cell_width >= 1 && choice.cell_width <= largest_cell_width &&
                      choice.cell_height >= 1 && choice.cell_height <= largest_cell_height
                : choice.cell_width == 0 && choice.cell_height == 0,
          "the graphics choice has a cell in bounds, or none for Braille");
    check(setting != GraphicsSetting::text || !image, "text is never an image");
  }
  return 0;
}
