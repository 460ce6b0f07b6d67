// The program from its command line to Quit: the start-up sequence and options.
#pragma once

#include "screen/display.h"
#include "shell/program_state.h"

// Runs the program on the console-backed screen; returns the exit status.
int run_program(Display& display, Program& program, int argc, const char* const* argv);
