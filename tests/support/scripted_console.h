// The scripted console of the tests: keys the user will type, a clock the test
// controls and the bell count. Reading a key when the script is used up fails the
// test at once (it throws ScriptExhausted so the screen under test stops).
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/console.h"
#include "screen/text_screen.h"

struct ScriptExhausted {};

class ScriptedConsole : public Console {
 public:
  // Keys the user types when the program next waits for one.
  void type(uint16_t key);
  void type(std::initializer_list<uint16_t> keys);
  // Each character as the PC keyboard sends it.
  void type_text(const std::string& text);
  // A key typed ahead: already waiting before the program asks.
  void type_ahead(uint16_t key);
  std::size_t keys_left() const { return script.size() + typed_ahead.size(); }

  bool key_waiting() override;
  uint16_t read_key() override;
  void wait_for_key(int milliseconds) override;
  void pause(int milliseconds) override;
  long long clock_milliseconds() override { return now_milliseconds; }
  void bell() override { ++bells; }
  void run_shell() override { ++shells_run; }

  long long now_milliseconds = 36'000'000;  // ten in the morning
  int bells = 0;
  int shells_run = 0;
  // The screen as it was each time the program waited for a key to be typed.
  std::vector<TextScreen> shown;

 private:
  std::deque<uint16_t> script;
  std::deque<uint16_t> typed_ahead;
};
