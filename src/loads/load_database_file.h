// Load database files (*.dta): 95-byte records of saved loads with no header,
// listed ten to a page, appended to, and deleted from without losing the rest.
#pragma once

#include <cstddef>
#include <string>

#include "engine/load_state.h"
#include "system/result.h"

// One saved load: its text image and a status byte, always written as 'n'.
struct LoadRecord {
  LoadImage image;
  char status;
};
static_assert(sizeof(LoadRecord) == 95, "a database record is 95 bytes");

constexpr std::size_t load_record_size = sizeof(LoadRecord);
constexpr int records_per_page = 10;

// What tells one state of a database file from another: a run that adds or deletes
// changes its size or puts a new file in its place.
struct DatabaseStamp {
  unsigned long long device, inode;
  long long size, changed_seconds, changed_nanoseconds, modified_seconds, modified_nanoseconds;
  bool operator==(const DatabaseStamp&) const = default;
};

struct RecordPage {
  LoadRecord records[records_per_page];
  int count;
  bool end_reached;     // the end of the file came before ten records
  DatabaseStamp stamp;  // the file the page was read from, as it was then
};

// The typed name up to its first blank (leading blanks skipped), with ".dta".
std::string database_file_name(const std::string& typed_name);
// Whole records in the file; 0 when it does not exist.
long record_count(const std::string& file_name);
// Up to ten records from record page x 10; a missing file is created empty.
RecordPage read_page(const std::string& file_name, long page);
// Whether the file can serve as a database: a missing one is created empty; one that
// cannot be read, or is no regular file, gives the reason.
Result<> database_usable(const std::string& file_name);
// The record at position (1-10) of the page; false when it cannot be read.
bool read_record(const std::string& file_name, long page, int position, LoadRecord& record);
// Adds the record at the end; the reason when the file cannot be written. Adds and
// deletes of every run hold the file's lock while they change it.
Result<> append_record(const std::string& file_name, const LoadRecord& record);

// Removes the record at position (1-10) of the page, keeping the others in order
// and the previous file as bdata.bak. Only a record of the file as the page showed
// it is removed: when the file has changed since (seen is the page's stamp), nothing
// is done, and the reason is changed_file_message. On a failing step the database is
// left as it was and the reason says which step failed and why.
Result<> delete_record(const std::string& file_name, long page, int position,
                       const DatabaseStamp& seen);
// The reason of a delete refused because the file changed after its page was read.
std::string changed_file_message(const std::string& file_name);

LoadRecord record_from_load(const LoadSlot& slot);
// Replaces the slot's sixteen texts; the caller recomputes what it needs.
void load_from_record(const LoadRecord& record, LoadSlot& slot);

// A file name as the screens show it: in capitals.
std::string shown_file_name(const std::string& file_name);
