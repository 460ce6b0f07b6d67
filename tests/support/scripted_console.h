// The scripted console of the tests: keys the user will type, a clock the test
// controls, the bell count and the screens the program waited on. Reading a key when
// the script is used up fails the test at once (it throws ScriptExhausted so the
// screen under test stops).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "screen/console.h"
#include "screen/text_screen.h"
#include "support/recorded_screen.h"

struct ScriptExhausted {};

class ScriptedConsole : public Console {
 public:
  // Keys the user types when the program next waits for one.
  void type(uint16_t key);
  void type(std::initializer_list<uint16_t> keys);
  // Each character as the PC keyboard sends it.
  void type_text(const std::string& text);
  // Characters that arrive in one piece when the program next waits for a key, as a
  // terminal delivers a burst of typing or a paste: all of them are then waiting.
  void type_text_together(const std::string& text);
  // A key typed ahead: already waiting before the program asks.
  void type_ahead(uint16_t key);
  std::size_t keys_left() const;

  bool key_waiting() override;
  uint16_t read_key() override;
  void wait_for_key(int milliseconds) override;
  void pause(int milliseconds) override;
  void present() override;
  long long clock_milliseconds() override;
  void bell() override { ++bells; }
  void run_shell() override { ++shells_run; }
  PixelArea pixel_area() override { return shows_pixels ? area_of_pixels : PixelArea{}; }
  bool show_pixels(const uint8_t* pixels, int width, int height) override;
  void hide_pixels() override { pixels_shown = nullptr; }
  bool shows_colours() override { return colours; }

  long long now_milliseconds = 36'000'000;  // ten in the morning
  // Added to the clock each time the program reads it, as work that takes time would.
  long long clock_step_milliseconds = 0;
  bool colours = true;  // false: a console that shows the screen without colours
  int bells = 0;
  int shells_run = 0;
  // Whether this console shows pixels, at what size (a terminal's 8 x 14-pixel cells
  // unless the test says otherwise), and the pixels it shows (nullptr: none).
  bool shows_pixels = false;
  PixelArea area_of_pixels{640, 350};
  const uint8_t* pixels_shown = nullptr;
  int pixels_width = 0, pixels_height = 0;
  // The screen as it was each time the program waited for a key to be typed.
  std::vector<TextScreen> shown;
  // The first of them that showed the text on the row from the column, or nullptr.
  const TextScreen* first_shown(int row, int column, const std::string& text) const;
  bool was_shown(int row, int column, const std::string& text) const {
    return first_shown(row, column, text) != nullptr;
  }
  int times_shown(int row, int column, const std::string& text) const;
  // The screen as it was each time the program presented it without waiting.
  std::vector<TextScreen> presented;
  // Run each time the program presents the screen (a test looks at what the
  // program has done so far, such as whether a printout has been written yet).
  std::function<void()> on_present;
  // The first screen, or the first after the screen `after`, for which holds is true;
  // a failure and a blank screen when there was none. Tests find the screen they check
  // by what it shows, whatever number of keys led to it.
  using ScreenCheck = std::function<bool(const TextScreen&)>;
  const TextScreen& first_screen(const ScreenCheck& holds, const TextScreen* after = nullptr) const;
  // The first one showing the text anywhere on the row.
  const TextScreen& first_screen_showing(int row, const std::string& text,
                                         const TextScreen* after = nullptr) const;
  // The last one for which holds is true.
  const TextScreen& last_screen(const ScreenCheck& holds) const;
  // Run once when the program next reads a key, typed ahead or waited for: what
  // happens meanwhile (the user switches the printer on, a test notes the clock).
  std::function<void()> on_next_key;
  // Run each time the program waits for a key and none is typed ahead, before the
  // next key of the script is taken: a test can check the screen and type a key.
  std::function<void()> on_wait;
  // Whether the screens waited on and presented are kept in shown and presented.
  bool keep_screens = true;
  // Console calls the program made since it last read a key; past call_limit the
  // program is taken to be in a loop that never asks for one, and the test fails.
  long calls_since_key = 0;
  long call_limit = 1'000'000;

 private:
  void count_call();
  void waiting();
  void deliver_next();
  // What arrives at each wait, one delivery after another.
  std::deque<std::vector<uint16_t>> script;
  std::deque<uint16_t> typed_ahead;
};
