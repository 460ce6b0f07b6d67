// What every fuzz target shares: a scratch folder, the program started in it on a
// console that checks the screen rules each time the program waits for a key, and
// the stop that reports a broken rule as a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screen/display.h"

// A key the program is given when it next waits for one.
struct FuzzKey {
  uint16_t key;
};

// Makes the scratch folder the current directory, empty, and the program as
// freshly started: screen, loads, reports, names. The scratch folder is made, and the
// process's writes confined to it and the fuzzer's own folders, before libFuzzer
// starts (or else at the first run); it is removed when the fuzzer ends or is
// interrupted. The input is kept to be saved with what it breaks when exploring goes
// on past broken rules.
void start_fuzz_run(Display& display, std::string_view input);
void put_file(const std::string& name, std::string_view bytes);
std::string file_bytes(const std::string& name);
// The bytes with every small n made a capital N: texts shown side by side could
// otherwise spell "nan" or "inf", which the screen rules take for a value gone wrong.
std::string with_capital_n(std::string_view bytes);
// The sample load's 94 bytes, with its n capital too.
std::string sample_startup();

// Runs the program with these arguments and keys; returns when it quits or when
// the keys are used up. Every wait for a key is checked.
void run_program_with_keys(Display& display, std::vector<const char*> arguments,
                           const std::vector<FuzzKey>& keys);
// Runs one screen procedure the same way.
void run_screen_with_keys(Display& display, void (*screen)(Display&),
                          const std::vector<FuzzKey>& keys);
// The screen and console every run draws on and reads keys through.
Display& fuzz_display();
// Whether the console shows the graph as pixels (only its texts on the screen) or
// leaves the screen's Braille to stand for it, as on a text terminal (the start).
void show_graph_as_pixels(bool pixels);
// True when the last run ended by quitting rather than by running out of keys.
bool program_quit();

// Stops the run as a crash when a rule is broken, showing the screen.
void require(Display& display, const std::string& breach);

// Each byte of a fuzz input as a key: printable characters (n as N; '/' only where the
// run's writes are confined to its folders), Enter (\r), Esc (\x1b), Backspace (\b) and
// Tab (\t) with their PC scan codes; any other byte b stands for
// the key (b & 0x7F) modulo 18 of: Enter, Esc, Backspace, Tab, Shift+Tab, Up, Down,
// Left, Right, Home (\x89), End (\x8a), PgUp, PgDn, Insert, Delete, F1, Alt+A, Alt+X.
std::vector<FuzzKey> keys_from_bytes(std::string_view bytes);
FuzzKey key(char c);
