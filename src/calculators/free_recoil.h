// Recoil: free recoil of the rifle and terminal performance of the working load's bullet.
#pragma once

#include "engine/load_state.h"
#include "screen/display.h"

// Momentum (pounds times feet/second) of a bullet of weight grains at velocity.
double bullet_momentum(double velocity, double weight);
// The heaviest game (pounds) a bullet of weight grains suits at velocity.
double optimum_game_weight(double velocity, double weight);
// Free recoil energy (foot-pounds) of a rifle of rifle_weight pounds firing a bullet
// of bullet_weight grains at velocity with a powder charge of charge grains.
double free_recoil_energy(double bullet_weight, double charge, double velocity,
                          double rifle_weight);

void show_free_recoil(Display& display, const LoadSlot& load);
