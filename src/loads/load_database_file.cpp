// Load database files: raw 95-byte records, read and written byte for byte.
#include "loads/load_database_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/file_names.h"
#include "platform/whole_file.h"

namespace {
constexpr char written_status = 'n';
const char* const backup_name = "bdata.bak";
const char* const scratch_name = "kordax.tmp";

LoadRecord record_from_bytes(const unsigned char* bytes) {
  LoadRecord record;
  record.image = image_from_bytes(bytes, load_image_size);
  record.status = static_cast<char>(bytes[load_image_size]);
  return record;
}

long record_offset(long page, int position) {
  return (page * records_per_page + position - 1) * static_cast<long>(load_record_size);
}

std::string reason_of(int error_number) {
  return std::strerror(error_number);
}

std::string failure(const std::string& what, const std::string& reason) {
  return what + ": " + reason;
}

// A missing database is created empty; an existing one is only read, so a
// database that may not be written can still be browsed.
std::FILE* open_for_listing(const std::string& file_name) {
  std::FILE* file = std::fopen(file_name.c_str(), "rb");
  if (file == nullptr && errno == ENOENT) {
    if (std::FILE* created = std::fopen(file_name.c_str(), "ab")) std::fclose(created);
    file = std::fopen(file_name.c_str(), "rb");
  }
  return file;
}

bool read_all(const std::string& file_name, std::string& bytes, mode_t& mode, int& error_number) {
  int fd = open(file_name.c_str(), O_RDONLY);
  struct stat status;
  if (fd < 0 || fstat(fd, &status) != 0) {
    error_number = errno;
    if (fd >= 0) close(fd);
    return false;
  }
  mode = status.st_mode & 0777;
  bytes.clear();
  char buffer[8192];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error_number = errno;
      close(fd);
      return false;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return true;
}

// Every whole record except the one at index; a trailing partial record is dropped.
std::string records_without(const std::string& bytes, long index) {
  std::string kept;
  long count = static_cast<long>(bytes.size() / load_record_size);
  for (long k = 0; k < count; ++k) {
    if (k != index) kept.append(bytes, k * load_record_size, load_record_size);
  }
  return kept;
}

// The scratch file is always made afresh: a leftover one (or a link of that
// name) is removed first, and something that cannot be removed stops the delete.
bool write_scratch(const std::string& path, const std::string& bytes, mode_t mode,
                   int& error_number) {
  if (unlink(path.c_str()) != 0 && errno != ENOENT) {
    error_number = errno;
    return false;
  }
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, mode);
  if (fd < 0) {
    error_number = errno;
    return false;
  }
  bool ok = fchmod(fd, mode) == 0 && write_all(fd, bytes) && fsync(fd) == 0;
  error_number = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    error_number = errno;
  }
  if (!ok) unlink(path.c_str());
  return ok;
}
}  // namespace

std::string database_file_name(const std::string& typed_name) {
  std::size_t start = typed_name.find_first_not_of(' ');
  if (start == std::string::npos) return ".dta";
  std::size_t end = typed_name.find(' ', start);
  return typed_name.substr(start, end == std::string::npos ? end : end - start) + ".dta";
}

long record_count(const std::string& file_name) {
  struct stat status;
  if (stat(file_name.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return 0;
  return static_cast<long>(status.st_size / static_cast<off_t>(load_record_size));
}

RecordPage read_page(const std::string& file_name, long page) {
  RecordPage listing{};
  listing.end_reached = true;
  std::FILE* file = open_for_listing(file_name);
  if (file == nullptr) return listing;
  if (std::fseek(file, record_offset(page, 1), SEEK_SET) == 0) {
    unsigned char bytes[load_record_size];
    while (listing.count < records_per_page &&
           std::fread(bytes, 1, load_record_size, file) == load_record_size) {
      listing.records[listing.count++] = record_from_bytes(bytes);
    }
    listing.end_reached = listing.count < records_per_page;
  }
  std::fclose(file);
  return listing;
}

bool read_record(const std::string& file_name, long page, int position, LoadRecord& record) {
  std::FILE* file = std::fopen(file_name.c_str(), "rb");
  if (file == nullptr) return false;
  unsigned char bytes[load_record_size];
  bool ok = position >= 1 && std::fseek(file, record_offset(page, position), SEEK_SET) == 0 &&
            std::fread(bytes, 1, load_record_size, file) == load_record_size;
  std::fclose(file);
  if (ok) record = record_from_bytes(bytes);
  return ok;
}

bool append_record(const std::string& file_name, const LoadRecord& record, std::string& error) {
  std::string reason;
  if (append_fixed_record(file_name, &record, load_record_size, reason)) return true;
  error = failure("Cannot add to " + shown_file_name(file_name), reason);
  return false;
}

bool delete_record(const std::string& file_name, long page, int position, std::string& error) {
  std::string shown = shown_file_name(file_name);
  std::string old_bytes;
  mode_t mode = 0644;
  int error_number = 0;
  if (!read_all(file_name, old_bytes, mode, error_number)) {
    error = failure("Cannot read " + shown, reason_of(error_number));
    return false;
  }
  std::string reason;
  if (!replace_file(find_file_name(backup_name), old_bytes, reason)) {
    error = failure("Cannot copy " + shown + " to BDATA.BAK", reason);
    return false;
  }
  std::string scratch = find_file_name(scratch_name);
  long index = record_offset(page, position) / static_cast<long>(load_record_size);
  if (!write_scratch(scratch, records_without(old_bytes, index), mode, error_number)) {
    error = failure("Cannot write KORDAX.TMP", reason_of(error_number));
    return false;
  }
  if (std::rename(scratch.c_str(), file_name.c_str()) != 0) {
    error = failure("Cannot rename KORDAX.TMP to " + shown, reason_of(errno));
    unlink(scratch.c_str());
    return false;
  }
  return true;
}

LoadRecord record_from_load(const LoadSlot& slot) {
  LoadRecord record;
  record.image =
      image_from_bytes(reinterpret_cast<const unsigned char*>(&slot.text), load_image_size);
  record.status = written_status;
  return record;
}

void load_from_record(const LoadRecord& record, LoadSlot& slot) {
  slot.text =
      image_from_bytes(reinterpret_cast<const unsigned char*>(&record.image), load_image_size);
}

std::string shown_file_name(const std::string& file_name) {
  return upper_case(file_name);
}
