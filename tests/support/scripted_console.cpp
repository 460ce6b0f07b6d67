// The scripted console: keys arrive one at a time when the program waits for them.
#include "support/scripted_console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "screen/keys.h"

void ScriptedConsole::type(uint16_t key) {
  script.push_back(key);
}

void ScriptedConsole::type(std::initializer_list<uint16_t> keys) {
  for (uint16_t key : keys) script.push_back(key);
}

void ScriptedConsole::type_text(const std::string& text) {
  for (char c : text) script.push_back(keys::of_char(c));
}

void ScriptedConsole::type_ahead(uint16_t key) {
  typed_ahead.push_back(key);
}

bool ScriptedConsole::key_waiting() {
  count_call();
  return !typed_ahead.empty();
}

void ScriptedConsole::count_call() {
  if (++calls_since_key <= call_limit) return;
  ADD_FAILURE() << "the program made " << call_limit << " console calls without reading a key";
  throw ScriptExhausted{};
}

void ScriptedConsole::waiting() {
  if (on_wait) on_wait();
  if (keep_screens) shown.push_back(the_screen);
}

uint16_t ScriptedConsole::read_key() {
  if (on_next_key) std::exchange(on_next_key, nullptr)();
  calls_since_key = 0;
  if (typed_ahead.empty()) {
    waiting();
    if (script.empty()) {
      ADD_FAILURE() << "the program waited for a key after the script ended";
      throw ScriptExhausted{};
    }
    typed_ahead.push_back(script.front());
    script.pop_front();
  }
  uint16_t key = typed_ahead.front();
  typed_ahead.pop_front();
  return key;
}

void ScriptedConsole::wait_for_key(int milliseconds) {
  count_call();
  if (!typed_ahead.empty()) {
    if (keep_screens) shown.push_back(the_screen);
    return;
  }
  waiting();
  if (!script.empty()) {
    typed_ahead.push_back(script.front());
    script.pop_front();
    return;
  }
  now_milliseconds += milliseconds;
}

long long ScriptedConsole::clock_milliseconds() {
  count_call();
  return now_milliseconds;
}

bool ScriptedConsole::show_pixels(const uint8_t* pixels, int width, int height) {
  if (!shows_pixels) return false;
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
  if (keep_screens) presented.push_back(the_screen);
  if (on_present) on_present();
}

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
