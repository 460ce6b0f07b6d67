// The program from its command line to Quit: the start-up sequence and options.
#pragma once

// Runs the program on the given console-backed screen; returns the exit status.
int run_program(int argc, const char* const* argv);
