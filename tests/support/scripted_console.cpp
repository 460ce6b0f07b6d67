// The scripted console: keys arrive one at a time when the program waits for them.
#include "support/scripted_console.h"

#include <gtest/gtest.h>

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

void ScriptedConsole::pause(int milliseconds) {
  now_milliseconds += milliseconds;
}
