// The main menu's help page.
#pragma once

void show_menu_help();
