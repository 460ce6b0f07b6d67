// The two-line command menu under the main table and the loop that runs commands.
#pragma once

#include "engine/load_state.h"
#include "screen/display.h"
#include "shell/program_state.h"

void draw_menu(Display& display);
// Runs commands until Quit; returns whether Quit saved the working load.
bool run_menu(Display& display, Program& program);
// Quit: saves start.up (reporting a failure and waiting for a key), then restores
// the screen; false when the load was not saved.
bool quit_program(Display& display, const LoadSlot& load);
// Saves start.up when the terminal has gone away, if it was read; nothing is shown.
// False when the save failed.
bool save_load_on_hangup(const Program& program);
