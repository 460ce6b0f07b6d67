// The clock as the screens use it: the time of day and the pauses of the title, help
// and graph screens, with or without a key ending them.
#include "screen/clock.h"

#include "screen/console.h"
#include "screen/keyboard.h"

long time_of_day(Display& display) {
  return static_cast<long>(display.console.clock_milliseconds() / 1000);
}

long long clock_milliseconds(Display& display) {
  return display.console.clock_milliseconds();
}

namespace {
// Milliseconds until the clock passes start by more than seconds (0 once it has).
int milliseconds_until_past(Console& console, long start, int seconds) {
  long long deadline = (static_cast<long long>(start) + seconds + 1) * 1000;
  long long left = deadline - console.clock_milliseconds();
  return left > 0 ? static_cast<int>(left) : 0;
}
}  // namespace

void wait_for_key_or_time(Display& display, long start, int seconds) {
  while (!key_waiting(display)) {
    int left = milliseconds_until_past(display.console, start, seconds);
    if (left == 0) return;
    display.console.wait_for_key(left);
  }
}

void pause_seconds(Display& display, int seconds) {
  long start = time_of_day(display);
  for (int left = milliseconds_until_past(display.console, start, seconds); left > 0;
       left = milliseconds_until_past(display.console, start, seconds)) {
    display.console.pause(left);
  }
}
