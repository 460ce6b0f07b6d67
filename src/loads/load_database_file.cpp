// Load database files: raw 95-byte records, read and written byte for byte.
#include "loads/load_database_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "system/file_names.h"
#include "system/whole_file.h"

namespace {
// Written into each record made from a load; a record read from a file keeps the status byte it
// has there.
constexpr char written_status = 'n';
const char* const backup_name = "bdata.bak";

// The image takes bytes 0 to 93 and the status is byte 94, so the caller must supply a full record
// of 95 bytes.
LoadRecord record_from_bytes(const unsigned char* bytes) {
  LoadRecord record;
  record.image = image_from_bytes(bytes, load_image_size);
  record.status = static_cast<char>(bytes[load_image_size]);
  return record;
}

// Pages count from 0 but positions from 1, hence the - 1. Page 2, position 3 is record index 22
// and starts at byte 22 x 95 = 2090.
long record_offset(long page, int position) {
  return (page * records_per_page + position - 1) * static_cast<long>(load_record_size);
}

Failure failure(const std::string& what, const std::string& reason) {
  return {what + ": " + reason};
}

// A missing database is created empty; an existing one is only read, so a
// database that may not be written can still be browsed.
Result<std::FILE*> open_for_listing(const std::string& file_name) {
  struct stat status;
  // Only a name that does not exist leads to creation. A creation that fails is not reported here:
  // the open below then fails as well and gives the reason.
  if (stat(file_name.c_str(), &status) != 0 && errno == ENOENT) {
    Result<int> created = open_data_file(file_name, O_WRONLY | O_CREAT);
    if (created) close(created.value());
  }
  return open_data_stream(file_name);
}

// Size alone would not do: a delete followed by an add ends at the same size, but the inode and
// the times still differ.
DatabaseStamp stamp_of(const struct stat& status) {
  return {static_cast<unsigned long long>(status.st_dev),
          static_cast<unsigned long long>(status.st_ino),
          static_cast<long long>(status.st_size),
          static_cast<long long>(status.st_ctim.tv_sec),
          static_cast<long long>(status.st_ctim.tv_nsec),
          static_cast<long long>(status.st_mtim.tv_sec),
          static_cast<long long>(status.st_mtim.tv_nsec)};
}

// Works on the descriptor, not the name, so the stamp belongs to the file actually open even if
// the name has since been given to another. On failure the stamp is left untouched.
bool stamp_of_open_file(int fd, DatabaseStamp& stamp) {
  struct stat status;
  if (fstat(fd, &status) != 0) return false;
  stamp = stamp_of(status);
  return true;
}
}  // namespace

std::string database_file_name(const std::string& typed_name) {
  std::size_t start = typed_name.find_first_not_of(' ');
  if (start == std::string::npos) return ".dta";
  std::size_t end = typed_name.find(' ', start);
  // For "  my load" start is 2 and end is 4, which gives "my.dta". Without a later blank the count
  // stays npos and takes the rest of the text.
  return typed_name.substr(start, end == std::string::npos ? end : end - start) + ".dta";
}

long record_count(const std::string& file_name) {
  struct stat status;
  if (stat(file_name.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return 0;
  // The division drops an incomplete record at the end: 200 bytes count as 2 records.
  return static_cast<long>(status.st_size / static_cast<off_t>(load_record_size));
}

RecordPage read_page(const std::string& file_name, long page) {
  RecordPage listing{};
  // Set before anything can fail, so a page that cannot be opened or reached comes back empty and
  // marked as the end, and Next returns to the first page.
  listing.end_reached = true;
  Result<std::FILE*> opened = open_for_listing(file_name);
  if (!opened) return listing;
  std::FILE* file = opened.value();
  // Taken before the records are read: a change while reading gives a later stamp.
  stamp_of_open_file(fileno(file), listing.stamp);
  if (std::fseek(file, record_offset(page, 1), SEEK_SET) == 0) {
    unsigned char bytes[load_record_size];
    while (listing.count < records_per_page &&
           std::fread(bytes, 1, load_record_size, file) == load_record_size) {
      listing.records[listing.count++] = record_from_bytes(bytes);
    }
    // A file of exactly ten records fills page 0 without meeting the end; Next then shows an empty
    // page 1, which does.
    listing.end_reached = listing.count < records_per_page;
  }
  std::fclose(file);
  return listing;
}

Result<> database_usable(const std::string& file_name) {
  Result<std::FILE*> opened = open_for_listing(file_name);
  if (!opened) return failure("Cannot read " + shown_file_name(file_name), opened.error());
  std::fclose(opened.value());
  return Done{};
}

bool read_record(const std::string& file_name, long page, int position, LoadRecord& record) {
  Result<std::FILE*> opened = open_data_stream(file_name);
  if (!opened) return false;
  std::FILE* file = opened.value();
  unsigned char bytes[load_record_size];
  // A position below 1 is refused before any seek, and the caller's record is assigned only after
  // a full read.
  bool ok = position >= 1 && std::fseek(file, record_offset(page, position), SEEK_SET) == 0 &&
            std::fread(bytes, 1, load_record_size, file) == load_record_size;
  std::fclose(file);
  if (ok) record = record_from_bytes(bytes);
  return ok;
}

Result<> append_record(const std::string& file_name, const LoadRecord& record) {
  std::string what = "Cannot add to " + shown_file_name(file_name);
  Result<int> opened = open_locked_data_file(file_name, O_WRONLY | O_CREAT);
  if (!opened) return failure(what, opened.error());
  Result<> added = append_fixed_record_to(opened.value(), &record, load_record_size);
  // The close stands first in the condition so that it happens whether or not the append worked.
  // Its own error is reported only after a successful append; otherwise the append's reason is
  // given below.
  if (close(opened.value()) != 0 && added) return failure(what, std::strerror(errno));
  if (!added) return failure(what, added.error());
  return Done{};
}

namespace {
// The new database and the backup are copied from the old file by the kernel.
FilePiece piece_of(int fd, std::size_t offset, std::size_t length) {
  return {{}, fd, static_cast<off_t>(offset), length};
}

// The backup and the new database are each written whole through a temporary file,
// so a delete cut short anywhere leaves the database as it was or without the record.
Result<> delete_locked(int fd, const std::string& file_name, std::size_t start,
                       const DatabaseStamp& seen) {
  std::string shown = shown_file_name(file_name);
  DatabaseStamp now{};
  if (!stamp_of_open_file(fd, now)) return failure("Cannot read " + shown, std::strerror(errno));
  std::size_t size = static_cast<std::size_t>(now.size);
  // Bytes after the last whole record are not carried over. With 480 bytes, whole is 475; deleting
  // the record at 190 keeps 0 to 189 and 285 to 474, while the backup takes all 480.
  std::size_t whole = size / load_record_size * load_record_size;
  std::size_t after = start + load_record_size;
  if (now != seen || after > whole) return Failure{changed_file_message(file_name)};
  // A database that may not be written is refused before bdata.bak is touched.
  if (Result<> writable = may_replace_file(file_name); !writable) {
    return failure("Cannot write " + shown, writable.error());
  }
  // The backup comes before the replacement, so a failure here ends the delete with the database
  // still untouched.
  if (Result<> backed_up =
          replace_file_from_pieces(find_file_name(backup_name), {piece_of(fd, 0, size)});
      !backed_up) {
    return failure("Cannot copy " + shown + " to BDATA.BAK", backed_up.error());
  }
  if (Result<> written = replace_file_from_pieces(
          file_name, {piece_of(fd, 0, start), piece_of(fd, after, whole - after)});
      !written) {
    return failure("Cannot write " + shown, written.error());
  }
  return Done{};
}
}  // namespace

Result<> delete_record(const std::string& file_name, long page, int position,
                       const DatabaseStamp& seen) {
  // The lock is taken before the stamp is compared and held until the close below, so no other run
  // that takes it can change the file between the check and the replacement. Reading is enough,
  // since the new contents go into another file; without O_CREAT a missing database is an error
  // here.
  Result<int> opened = open_locked_data_file(file_name, O_RDONLY);
  if (!opened) return failure("Cannot read " + shown_file_name(file_name), opened.error());
  std::size_t start = static_cast<std::size_t>(record_offset(page, position));
  Result<> deleted = delete_locked(opened.value(), file_name, start, seen);
  close(opened.value());
  return deleted;
}

std::string changed_file_message(const std::string& file_name) {
  return shown_file_name(file_name) + " was changed by another run: nothing deleted";
}

LoadRecord record_from_load(const LoadSlot& slot) {
  LoadRecord record;
  record.image =
      image_from_bytes(reinterpret_cast<const unsigned char*>(&slot.text), load_image_size);
  record.status = written_status;
  return record;
}

// Only the texts are taken over; the record's status byte is not passed on.
void load_from_record(const LoadRecord& record, LoadSlot& slot) {
  slot.text =
      image_from_bytes(reinterpret_cast<const unsigned char*>(&record.image), load_image_size);
}

// For messages and screens only: where file names are case-sensitive, the capitals may not name
// the file, so opening needs the original name.
std::string shown_file_name(const std::string& file_name) {
  return upper_case(file_name);
}
