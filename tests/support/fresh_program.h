// The program's state as a fresh start has it, for the runs that start the whole
// program again and again in one process (random keys, fuzz targets).
#pragma once

// Nothing of the last run is left but files: a blank screen, empty load slots, no
// reports, the default database and table file names, no key waiting.
void reset_program();
