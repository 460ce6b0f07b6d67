// The screen kit: what every screen is built from, by job: drawing on the text screen,
// the keyboard and the clock.
#pragma once

#include "screen/clock.h"
#include "screen/drawing.h"
#include "screen/keyboard.h"
