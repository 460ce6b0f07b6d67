// The two-line command menu under the main table and the loop that runs commands.
#pragma once

void draw_menu();
// Runs commands until Quit; returns when the program should end.
void run_menu();
// Saves start.up and restores the screen, as Quit does (also used on hang-up).
void quit_program();
