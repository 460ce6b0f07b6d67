// The program's state as a fresh start has it, for the runs that start the whole
// program again and again in one process (random keys, fuzz targets).
#pragma once

#include "screen/display.h"
#include "shell/program_state.h"

// Nothing of the last run is left but files: a blank screen, a fresh program (empty
// load slots, the default table file name), no key waiting.
void reset_program(Display& display, Program& program);
