// The title screen that opens every run.
#pragma once

void show_title();
