// The main menu's help page.
#pragma once

#include "screen/display.h"

void show_menu_help(Display& display);
