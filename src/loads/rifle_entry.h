// The rifle information entry screen: a new record for the working load's
// cartridge, appended to rifle.dbr.
#pragma once

void enter_rifle();
