// The print choice beside the return banner, which the report screens share.
#pragma once

#include "screen/display.h"

// Row 24: the return banner and "<<Print>>" at column 67 with its P in light red.
void show_print_choice(Display& display);
