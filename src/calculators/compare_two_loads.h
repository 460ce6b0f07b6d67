// The Compare command: the second load taken from a database or copied from the
// working load, edited on the twins of the two load forms, then compared.
#pragma once

#include "engine/load_state.h"
#include "screen/display.h"

// The M command: slot_select set to 1, as the menu does for the comparison, then
// compare_two_loads.
void compare_from_menu(Display& display, LoadSlots& loads);
// Expects slot_select 1; it is 0 again whenever this returns.
void compare_two_loads(Display& display, LoadSlots& loads);
// The second load's forms; with copy_working_load the working load's texts of the
// form are copied into the second load first.
void edit_second_environment(Display& display, LoadSlots& loads, bool copy_working_load);
void edit_second_load(Display& display, LoadSlots& loads, bool copy_working_load);
// The second load's wind along the bore, corrected velocity and coefficient, and its
// zero drop, with slot_select on the second load.
void prepare_second_load(LoadSlots& loads);
