// Built in the engine layer: the shell's header lies above it and is not found.
#include "engine/load_state.h"
#include "shell/program_state.h"

Program probe_program;
