// System: an interactive command shell, then back to the main screen.
#pragma once

#include "screen/display.h"

void run_system_command(Display& display);
