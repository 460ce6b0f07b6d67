// The scripted console: keys arrive, one at a time or several in one piece, when the
// program waits for them.
#include "support/scripted_console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "screen/keys.h"

// Plays the user at the keyboard and records what the program showed. Keys wait in script as
// deliveries, and a delivery moves to typed_ahead when the program waits with nothing typed ahead;
// read_key takes keys from there one by one. Each wait can run a hook and keep a copy of the
// screen, which the finders at the end search. The clock moves only through the program's own
// calls, so timing is repeatable.
void ScriptedConsole::type(uint16_t key) {
  script.push_back({key});
}

void ScriptedConsole::type(std::initializer_list<uint16_t> keys) {
  for (uint16_t key : keys) type(key);
}

void ScriptedConsole::type_text(const std::string& text) {
  for (char c : text) type(keys::of_char(c));
}

void ScriptedConsole::type_text_together(const std::string& text) {
  std::vector<uint16_t> delivery;
  for (char c : text) delivery.push_back(keys::of_char(c));
  // An empty delivery would leave read_key taking a key from an empty queue.
  if (!delivery.empty()) script.push_back(delivery);
}

void ScriptedConsole::type_ahead(uint16_t key) {
  typed_ahead.push_back(key);
}

std::size_t ScriptedConsole::keys_left() const {
  std::size_t left = typed_ahead.size();
  for (const std::vector<uint16_t>& delivery : script) left += delivery.size();
  return left;
}

void ScriptedConsole::deliver_next() {
  typed_ahead.insert(typed_ahead.end(), script.front().begin(), script.front().end());
  script.pop_front();
}

// Sees only keys already delivered: polling this alone never brings in the script and ends at
// call_limit.
bool ScriptedConsole::key_waiting() {
  count_call();
  return !typed_ahead.empty();
}

void ScriptedConsole::count_call() {
  if (++calls_since_key <= call_limit) return;
  ADD_FAILURE() << "the program made " << call_limit << " console calls without reading a key";
  // ADD_FAILURE only records the failure; the throw is what ends the loop.
  throw ScriptExhausted{};
}

void ScriptedConsole::waiting() {
  // The hook runs before the copy is kept and before the script is looked at, so what it draws is
  // in the copy and a key it types is still in time.
  if (on_wait) on_wait();
  if (keep_screens) shown.push_back(screen_shown());
}

uint16_t ScriptedConsole::read_key() {
  // The hook is emptied before it runs, so it may set a new one for the next read.
  if (on_next_key) std::exchange(on_next_key, nullptr)();
  calls_since_key = 0;
  if (typed_ahead.empty()) {
    waiting();
    if (script.empty()) {
      ADD_FAILURE() << "the program waited for a key after the script ended";
      throw ScriptExhausted{};
    }
    deliver_next();
  }
  uint16_t key = typed_ahead.front();
  typed_ahead.pop_front();
  return key;
}

// Leaves the key in the queue for read_key. The clock moves only when no key comes: a delivery
// from the script arrives at once, and an empty script is no failure here.
void ScriptedConsole::wait_for_key(int milliseconds) {
  count_call();
  if (!typed_ahead.empty()) {
    if (keep_screens) shown.push_back(screen_shown());
    return;
  }
  waiting();
  if (!script.empty()) {
    deliver_next();
    return;
  }
  now_milliseconds += milliseconds;
}

long long ScriptedConsole::clock_milliseconds() {
  count_call();
  // Gives the time before the step: with a step of 10, two readings from 5000 give 5000 and 5010.
  long long now = now_milliseconds;
  now_milliseconds += clock_step_milliseconds;
  return now;
}

bool ScriptedConsole::show_pixels(const uint8_t* pixels, int width, int height) {
  if (!shows_pixels) return false;
  // Only the pointer is kept, so the caller's pixels must outlive any look at them.
  pixels_shown = pixels;
  pixels_width = width;
  pixels_height = height;
  return true;
}

void ScriptedConsole::pause(int milliseconds) {
  count_call();
  now_milliseconds += milliseconds;
}

void ScriptedConsole::present() {
  // Kept before the hook runs, so the hook finds this screen last in presented.
  if (keep_screens) presented.push_back(screen_shown());
  if (on_present) on_present();
}

// The pointer leads into shown and is good only until another screen is kept there.
const TextScreen* ScriptedConsole::first_shown(int row, int column, const std::string& text) const {
  for (const TextScreen& screen : shown) {
    if (shows(screen, row, column, text)) return &screen;
  }
  return nullptr;
}

int ScriptedConsole::times_shown(int row, int column, const std::string& text) const {
  return static_cast<int>(std::count_if(shown.begin(), shown.end(), [&](const TextScreen& screen) {
    return shows(screen, row, column, text);
  }));
}

namespace {
const TextScreen& no_screen(const char* which) {
  static const TextScreen blank{};
  ADD_FAILURE() << "no screen the program waited on was " << which;
  return blank;
}
}  // namespace

const TextScreen& ScriptedConsole::first_screen(const ScreenCheck& holds,
                                                const TextScreen* after) const {
  auto from = shown.begin();
  // The screen given must be an element of shown; with the one at index 2, the search starts at
  // index 3.
  if (after != nullptr) from += after - shown.data() + 1;
  auto found = std::find_if(from, shown.end(), holds);
  return found != shown.end() ? *found : no_screen("the one looked for");
}

const TextScreen& ScriptedConsole::first_screen_showing(int row, const std::string& text,
                                                        const TextScreen* after) const {
  const TextScreen& found =
      first_screen([&](const TextScreen& screen) { return row_shows(screen, row, text); }, after);
  // The failure already recorded does not say what was looked for, so this adds it.
  if (!row_shows(found, row, text)) ADD_FAILURE() << "looked for row " << row << ": " << text;
  return found;
}

const TextScreen& ScriptedConsole::last_screen(const ScreenCheck& holds) const {
  auto found = std::find_if(shown.rbegin(), shown.rend(), holds);
  return found != shown.rend() ? *found : no_screen("the one looked for");
}
