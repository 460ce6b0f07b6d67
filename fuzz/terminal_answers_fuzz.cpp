// Fuzz target: what a terminal sends to the key reader and then the graphics choice:
// arbitrary bytes with pauses of any length between them, fields opening and closing,
// and well-formed answers (control sequences and strings) and pastes, cut into pieces
// as a slow link cuts them. Bounds are checked after every byte; an answer slipped in
// must change no key and be taken exactly when in bounds; a paste cut into pieces must
// give the keys it gives whole; and after a quiet second every key is taken again.
//
// Input: 6 bytes of window (rows, columns, pixel width and height as two bytes each),
// one of setting, then a stream where 0xFB-0xFF are commands and the next byte their
// argument, every other byte a byte the terminal sends.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/terminal_keys.h"
#include "platform/terminal_query.h"
#include "screen/keys.h"
#include "screen/text_screen.h"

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
  check(reader.count <= key_queue_capacity && reader.first < key_queue_capacity,
        "the key queue stays within its size");
  const KeyDecoder& decoder = reader.decoder;
  check(decoder.begun != Begun::nothing || decoder.length == 0, "nothing held between keys");
  check(decoder.begun != Begun::sequence || decoder.length >= 2,
        "a sequence holds its Esc and introducer");
  const TerminalAnswers& answers = decoder.answers;
  check(side_told(answers.cell_width, largest_cell_width) &&
            side_told(answers.cell_height, largest_cell_height) &&
            side_told(answers.area_width, largest_area_side) &&
            side_told(answers.area_height, largest_area_side),
        "every size taken is in bounds");
  for (std::size_t i = 0; i < reader.count; ++i) {
    const QueuedKey& key = reader.queue[(reader.first + i) % key_queue_capacity];
    auto character = static_cast<uint8_t>(key.pc_key & 0xFF);
    check(!key.pasted || (character >= ' ' && character <= '~'),
          "pasted keys are printable characters");
  }
}

// Two readers fed the same bytes at the same times: the second also gets the answers
// slipped in and the pastes cut into pieces, the first the pastes whole.
struct Readers {
  KeyReader plain, answered;
  std::vector<uint16_t> plain_keys, answered_keys;
  long long now = 1000;
};

void feed_both(Readers& r, uint8_t byte) {
  take_byte(r.plain, byte, r.now);
  take_byte(r.answered, byte, r.now);
  check_reader(r.plain);
  check_reader(r.answered);
}

void pause_both(Readers& r, long long milliseconds) {
  r.now += milliseconds;
  take_quiet(r.plain, r.now);
  take_quiet(r.answered, r.now);
  check_reader(r.plain);
  check_reader(r.answered);
}

// Stops early on an empty queue, so most may be larger than the number of keys waiting.
void take_keys(KeyReader& reader, std::vector<uint16_t>& keys, std::size_t most) {
  for (; most > 0 && reader.count > 0; --most) keys.push_back(take_first_key(reader).pc_key);
}

bool between_keys(const KeyReader& reader) {
  return reader.decoder.begun == Begun::nothing && !reader.decoder.after_escape_key;
}

// A pause of one of four lengths: at once, within the Esc delay, past it (a slow link),
// past the wait for a sequence.
long long pause_for(uint8_t argument) {
  switch (argument % 4) {
    case 0:
      return 1;
    case 1:
      return 2 + argument % (escape_delay - 3);
    case 2:
      return escape_delay + argument % (sequence_quiet - escape_delay);
    default:
      return sequence_quiet + argument * 8;
  }
}

// Feeds the bytes to the reader cut into pieces where the cuts' bits say, each cut a
// pause past the Esc delay but short of the wait for the rest (bounded by most_pause);
// the reader keeps its own time, the other reader only sees it pass.
void feed_in_pieces(Readers& r, KeyReader& cut, const std::string& bytes, uint32_t cuts,
                    long long most_pause) {
  KeyReader& other = &cut == &r.plain ? r.answered : r.plain;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    take_byte(cut, static_cast<uint8_t>(bytes[i]), r.now);
    check_reader(cut);
    if ((cuts >> (i % 32) & 1) == 0) continue;
    // Right after an Esc a pause past the Esc delay makes it the Esc key.
    long long pause = bytes[i] == '\033' && i == 0 ? 2 : escape_delay + 1 + (cuts + i) % most_pause;
    r.now += pause;
    take_quiet(cut, r.now);
    take_quiet(other, r.now);
    check_reader(cut);
  }
}

// A well-formed answer: kind picks which, the numbers come from the input.
std::string answer_of_kind(uint8_t kind, int first, int second) {
  std::string a = std::to_string(first), b = std::to_string(second);
  switch (kind % 9) {
    case 0:
      return "\033[6;" + a + ";" + b + "t";
    case 1:
      return "\033[4;" + a + ";" + b + "t";
    case 2:
      return "\033[?62;" + std::to_string(first % 30) + "c";
    case 3:
      return "\033_Gi=" + a + (second % 2 ? ";OK\033\\" : ";E\a");
    case 4:
      return "\033P1$r" + a + "m\033\\";
    case 5:
      return "\033P1+r" + a + "=" + b + "\033\\";
    case 6:
      return "\033]11;rgb:" + a + "/" + b + "\a";
    case 7:
      return "\033X " + a + " \033\\";
    default:
      return "\033^ " + b + " \033\\";
  }
}

void slip_in_answer(Readers& r, uint8_t kind, int first, int second, uint32_t cuts) {
  if (!between_keys(r.answered) || !between_keys(r.plain) || r.answered.in_paste) return;
  TerminalAnswers before = r.answered.decoder.answers;
  feed_in_pieces(r, r.answered, answer_of_kind(kind, first, second), cuts, sequence_quiet - 30);
  check(between_keys(r.answered), "a whole answer leaves the reader between keys");
  const TerminalAnswers& after = r.answered.decoder.answers;
  bool cell_fits =
      second >= 1 && second <= largest_cell_width && first >= 1 && first <= largest_cell_height;
  bool area_fits =
      first >= 1 && first <= largest_area_side && second >= 1 && second <= largest_area_side;
  if (kind % 9 == 0) {
    check(cell_fits
              ? after.cell_width == second && after.cell_height == first
              : after.cell_width == before.cell_width && after.cell_height == before.cell_height,
          "a cell size is taken exactly when it is in bounds");
  }
  if (kind % 9 == 1) {
    check(area_fits
              ? after.area_width == second && after.area_height == first
              : after.area_width == before.area_width && after.area_height == before.area_height,
          "a text area is taken exactly when it is in bounds");
  }
  if (kind % 9 == 2) {
    check(after.answered && after.sixel == (first % 30 == 4), "the attributes are taken");
  }
  if (kind % 9 == 3) {
    check(after.kitty == (before.kitty || second % 2 == 1), "kitty's answer is taken");
  }
}

// A paste of text made of the input's bytes (printable, Enter or Tab): whole to the
// plain reader, cut into pieces to the other.
void paste_both_ways(Readers& r, const uint8_t* text, std::size_t length, uint32_t cuts) {
  if (!between_keys(r.answered) || !between_keys(r.plain) || r.plain.in_paste) return;
  std::string paste = "\033[200~";
  for (std::size_t i = 0; i < length; ++i) {
    uint8_t byte = text[i];
    paste += byte % 16 == 0 ? '\r' : byte % 16 == 1 ? '\t' : static_cast<char>(' ' + byte % 95);
  }
  paste += "\033[201~";
  for (char byte : paste) take_byte(r.plain, static_cast<uint8_t>(byte), r.now);
  check_reader(r.plain);
  feed_in_pieces(r, r.answered, paste, cuts, sequence_quiet - 30);
  check(!r.plain.in_paste && !r.answered.in_paste, "a paste ends at its end mark");
}

int number_from(const uint8_t* data, std::size_t size, std::size_t& at) {
  long long value = 0;
  for (int i = 0; i < 3 && at < size; ++i) value = value * 256 + data[at++];
  return static_cast<int>(value % 40000);
}

uint32_t cuts_from(const uint8_t* data, std::size_t size, std::size_t& at) {
  uint32_t cuts = 0;
  for (int i = 0; i < 4 && at < size; ++i) cuts = cuts << 8 | data[at++];
  return cuts;
}

// After a quiet second the reader is between keys, out of any paste, and takes a key.
void check_keys_taken_again(KeyReader& reader, long long now) {
  take_quiet(reader, now);
  check(reader.decoder.begun == Begun::nothing && !reader.in_paste,
        "after a quiet second nothing is waiting for more");
  if (key_queue_full(reader)) return;
  std::size_t queued = reader.count;
  take_byte(reader, 'q', now);
  take_quiet(reader, now + paste_quiet);
  check(reader.count == queued + 1 &&
            reader.queue[(reader.first + queued) % key_queue_capacity].pc_key == keys::of_char('q'),
        "after a quiet second a key typed is taken");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 7) return -1;
  TerminalSize window{data[0], data[1], data[2] << 8 | data[3], data[4] << 8 | data[5]};
  auto setting = static_cast<GraphicsSetting>(data[6] % 4);
  Readers r;
  for (std::size_t at = 7; at < size;) {
    uint8_t byte = data[at++];
    uint8_t argument = at < size ? data[at] : 0;
    switch (byte) {
      case 0xFF:
        ++at;
        pause_both(r, pause_for(argument));
        break;
      case 0xFE:
        ++at;
        take_pastes(r.plain, argument & 1);
        take_pastes(r.answered, argument & 1);
        break;
      case 0xFD:
        ++at;
        take_keys(r.plain, r.plain_keys, argument);
        take_keys(r.answered, r.answered_keys, argument);
        break;
      case 0xFC: {
        ++at;
        int first = number_from(data, size, at);
        int second = number_from(data, size, at);
        slip_in_answer(r, argument, first, second, cuts_from(data, size, at));
        break;
      }
      case 0xFB: {
        ++at;
        uint32_t cuts = cuts_from(data, size, at);
        std::size_t length = argument % 24 < size - at ? argument % 24 : size - at;
        paste_both_ways(r, data + at, length, cuts);
        at += length;
        break;
      }
      default:
        feed_both(r, byte);
    }
  }
  r.now += paste_quiet;
  check_keys_taken_again(r.plain, r.now);
  check_keys_taken_again(r.answered, r.now);
  take_keys(r.plain, r.plain_keys, key_queue_capacity);
  take_keys(r.answered, r.answered_keys, key_queue_capacity);
  check(r.plain_keys == r.answered_keys, "answers and cut pastes change no key");
  for (const KeyReader* reader : {&r.plain, &r.answered}) {
    GraphicsChoice choice = choose_graphics(setting, reader->decoder.answers, window);
    bool image = choice.sixel || choice.kitty;
    check(!(choice.sixel && choice.kitty), "the graphics choice is one kind of image at most");
    // A cell a fraction of a pixel wider than the largest may share the window's pixels.
    check(image ? choice.width >= 1 && choice.width < screen_columns * (largest_cell_width + 1) &&
                      choice.height >= 1 && choice.height < screen_rows * (largest_cell_height + 1)
                : choice.width == 0 && choice.height == 0,
          "the graphics choice has a picture in bounds, or none for Braille");
    check(setting != GraphicsSetting::text || !image, "text is never an image");
  }
  return 0;
}
