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
  return !typed_ahead.empty();
}

uint16_t ScriptedConsole::read_key() {
  if (on_next_key) std::exchange(on_next_key, nullptr)();
  if (typed_ahead.empty()) {
    shown.push_back(the_screen);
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
  shown.push_back(the_screen);
  if (!typed_ahead.empty()) return;
  if (!script.empty()) {
    typed_ahead.push_back(script.front());
    script.pop_front();
    return;
  }
  now_milliseconds += milliseconds;
}

bool ScriptedConsole::show_pixels(const uint8_t* pixels, int width, int height) {
  if (!shows_pixels) return false;
  pixels_shown = pixels;
  pixels_width = width;
  pixels_height = height;
  return true;
}

void ScriptedConsole::pause(int milliseconds) {
  now_milliseconds += milliseconds;
}

void ScriptedConsole::present() {
  presented.push_back(the_screen);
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
