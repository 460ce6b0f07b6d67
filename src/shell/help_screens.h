// The three help pages: main menu, load database and charge calculator keys.
#pragma once

void show_menu_help();
void show_database_help();
void show_charge_help();
