// rifle.dbr read record by record, searched by cartridge name and appended to.
#include "loads/rifle_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "system/file_names.h"
#include "system/whole_file.h"

namespace {
// Searches, creates and extends a file of fixed-size records without keeping anything between
// calls: each one looks the file name up afresh. find_rifle owns the descriptor and
// search_open_file only reads from it. A missing file is an ordinary result, no_file, while
// Failure is kept for a file that cannot be opened or read.
std::string rifle_file_name() {
  return find_file_name("rifle.dbr");
}
}  // namespace

std::string rifle_text(const char* field, std::size_t bytes) {
  return std::string(field, strnlen(field, bytes));
}

namespace {
constexpr std::size_t records_per_read = 2048;  // about 1.1 MB a read

// The cartridge text of a record equals the folded one, letter case aside.
bool cartridge_matches(const char* field, const std::string& folded) {
  // Equal lengths are required first, which also keeps the loop below inside the 30-byte slot. The
  // name must come already folded, since only the field's letters are lowered here.
  if (strnlen(field, sizeof RifleRecord::cartridge) != folded.size()) return false;
  for (std::size_t i = 0; i < folded.size(); ++i) {
    char c = field[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != folded[i]) return false;
  }
  return true;
}

// The file is read in large pieces; a short piece at its end is not a record.
Result<RifleSearch> search_open_file(int fd, const std::string& folded,
                                     const std::function<void()>& still_searching) {
  // A whole number of records, so that after the tail is moved down, less than one record is held
  // and there is always room to read. A read into no room would return 0 and pass for the end of
  // the file.
  std::vector<char> buffer(records_per_read * sizeof(RifleRecord));
  std::size_t held = 0;
  for (;;) {
    ssize_t n = read(fd, buffer.data() + held, buffer.size() - held);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Failure{std::strerror(errno)};
    if (n == 0) return RifleSearch{RifleFound::not_found, {}};
    held += static_cast<std::size_t>(n);
    // Only complete records are compared: with 1200 bytes held, whole is 1118 (two records) and
    // the other 82 wait for the next read.
    std::size_t whole = held / sizeof(RifleRecord) * sizeof(RifleRecord);
    for (std::size_t at = 0; at < whole; at += sizeof(RifleRecord)) {
      if (cartridge_matches(buffer.data() + at, folded)) {
        RifleSearch search{RifleFound::found, {}};
        std::memcpy(&search.record, buffer.data() + at, sizeof search.record);
        return search;
      }
    }
    std::memmove(buffer.data(), buffer.data() + whole, held - whole);
    held -= whole;
    // Calling an empty std::function would throw, and the default argument is an empty one.
    if (still_searching) still_searching();
  }
}
}  // namespace

Result<RifleSearch> find_rifle(const char* cartridge,
                               const std::function<void()>& still_searching) {
  std::string name = rifle_file_name();
  struct stat status;
  if (stat(name.c_str(), &status) != 0 && errno == ENOENT) {
    return RifleSearch{RifleFound::no_file, {}};
  }
  Result<int> opened = open_data_file(name, O_RDONLY);
  if (!opened) return opened.failure();
  // The result is kept in a variable so that the descriptor is closed after a failed search as
  // well.
  Result<RifleSearch> search =
      search_open_file(opened.value(), lower_case(cartridge), still_searching);
  close(opened.value());
  return search;
}

Result<> create_rifle_file() {
  // There is no O_TRUNC, so a file that already exists keeps its records.
  Result<int> opened = open_data_file(rifle_file_name(), O_WRONLY | O_CREAT);
  if (!opened) return opened.failure();
  close(opened.value());
  return Done{};
}

Result<> append_rifle(const RifleRecord& record) {
  return append_fixed_record(rifle_file_name(), &record, sizeof record);
}
