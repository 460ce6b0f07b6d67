// Built in the engine layer: a header of its own layer is found.
#include "engine/load_state.h"

LoadSlots probe_loads;
