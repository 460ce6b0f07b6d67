// Byte fixtures for load database tests: records laid out field by field, and
// small databases of numbered loads.
#pragma once

#include <string>

#include "loads/load_database_file.h"

// A field's slot: the text, its NUL, then filler (NULs, or junk when given) to bytes.
std::string field_bytes(const std::string& text, std::size_t bytes, char filler = '\0');
// The 7mm Rem Mag record (wind 10 mph at -30 degrees), 95 bytes with status 'n';
// with junk, every slot is filled after its NUL with that byte.
std::string seven_mm_record_bytes(char filler = '\0');
// The same load in a slot, as the editors would have typed it.
LoadSlot seven_mm_slot();
// Record k of a numbered database: cartridge "Load <k>", weight k.
std::string numbered_record_bytes(int k);
// Writes a database of count numbered records.
void write_numbered_database(const std::string& file_name, int count);
// The cartridge text of a record, without its padding.
std::string cartridge_of(const LoadRecord& record);
