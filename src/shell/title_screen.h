// The title screen that opens every run.
#pragma once

#include "screen/display.h"

void show_title(Display& display);
