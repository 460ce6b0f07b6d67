// The one seam between the program and the machine it runs on: keys, the clock,
// the bell, the command shell and the presentation of the text screen (with an
// image under it where the console shows pixels). The terminal console and the
// scripted console of the tests implement it.
#pragma once

#include <cstdint>

#include "screen/text_screen.h"

struct PixelArea {
  int width = 0, height = 0;
};

class Console {
 public:
  virtual ~Console() = default;
  // True when a key has been typed and not yet read.
  virtual bool key_waiting() = 0;
  // True when the key waiting is part of text the terminal marked as pasted, which
  // the field editor types rather than dropping it as keys typed ahead.
  virtual bool pasted_key_waiting() { return false; }
  // Whether a field is being edited, which alone takes pasted text: a paste that begins
  // while none is, or the rest of it once the field takes no more, is dropped whole.
  virtual void take_pastes(bool /*taking*/) {}
  // Drops the rest of the paste being read, which no longer fits the field.
  virtual void drop_rest_of_paste() {}
  // True once the program has been told to end (a hang-up or termination signal): it
  // ends at its next wait for a key.
  virtual bool ending_requested() { return false; }
  // True when the key read last was pasted text.
  virtual bool last_key_pasted() { return false; }
  // Presents the screen and waits for the next key.
  virtual uint16_t read_key() = 0;
  // Presents the screen and waits until a key is waiting or milliseconds pass.
  virtual void wait_for_key(int milliseconds) = 0;
  // Presents the screen and lets milliseconds pass without looking at keys.
  virtual void pause(int milliseconds) = 0;
  // Presents the screen at once, for what is drawn before the program blocks.
  virtual void present() = 0;
  // Time of day in milliseconds.
  virtual long long clock_milliseconds() = 0;
  virtual void bell() = 0;
  // Runs an interactive command shell with the terminal handed over to it.
  virtual void run_shell() = 0;
  // The pixels of the console's 80 x 25 text cells, where it shows pixels under them;
  // 0 x 0 where it does not.
  virtual PixelArea pixel_area() { return PixelArea{}; }
  // Shows pixels of the 16 PC colours (width x height, row after row, kept by the
  // caller) under the text screen until hide_pixels; false when the console shows
  // no pixels and the text screen must stand for them.
  virtual bool show_pixels(const uint8_t* pixels, int width, int height) = 0;
  virtual void hide_pixels() = 0;
  // False where the screen is shown without colours (NO_COLOR, a terminal that has
  // none): drawings then tell their lines apart by their styles.
  virtual bool shows_colours() { return true; }

  // The text screen this console presents from now on.
  virtual void present_from(const TextScreen& screen) { shown_screen = &screen; }

 protected:
  const TextScreen& screen_shown() const { return *shown_screen; }

 private:
  const TextScreen* shown_screen = nullptr;
};
