// --help and --version: answered on standard output before the terminal starts, so
// that they never change the screen or touch a file.
#pragma once

// The text to print when the first argument is --help or --version (in either case),
// otherwise nullptr.
const char* information_for(int argc, const char* const* argv);
// Writes the text to standard output; returns the exit status (1 if it could not be
// written).
int print_information(const char* text);
