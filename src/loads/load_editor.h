// The load editor: the form of the working load's bullet, velocity, barrels, sight,
// zero range and cartridge name.
#pragma once

void edit_load();
