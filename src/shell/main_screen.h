// The main screen: the ballistic table of the working load under its title box.
#pragma once

void draw_main_table();
