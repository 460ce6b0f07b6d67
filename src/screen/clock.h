// The clock services the screens share: the time of day in seconds and the pauses.
#pragma once

#include "screen/display.h"

// Waits until a key is waiting or the clock has passed start by more than seconds.
void wait_for_key_or_time(Display& display, long start, int seconds);
// Waits until the clock has passed the current time by more than seconds, keys or not.
void pause_seconds(Display& display, int seconds);
long time_of_day(Display& display);
// The clock in milliseconds, for how long a piece of work has taken.
long long clock_milliseconds(Display& display);
