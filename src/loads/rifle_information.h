// The Rifle command: the rifle record that belongs to the working load, shown,
// printed, or entered when the load has none yet.
#pragma once

void show_rifle_information();
