// A scripted console that lets a test act while the program waits for a key:
// the user switching a printer on, or a look at the screen as it was then.
#pragma once

#include <functional>
#include <utility>

#include "support/scripted_console.h"

class KeyHookConsole : public ScriptedConsole {
 public:
  // Runs once, when the program next waits for a key.
  std::function<void()> on_next_key;
  uint16_t read_key() override {
    if (on_next_key) std::exchange(on_next_key, nullptr)();
    return ScriptedConsole::read_key();
  }
};
