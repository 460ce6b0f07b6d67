// The two-line command menu under the main table and the loop that runs commands.
#pragma once

void draw_menu();
// Runs commands until Quit; returns whether Quit saved the working load.
bool run_menu();
// Quit: saves start.up (reporting a failure and waiting for a key), then restores
// the screen.
void quit_program();
// Saves start.up when the terminal has gone away, if it was read; nothing is shown.
// False when the save failed.
bool save_load_on_hangup();
