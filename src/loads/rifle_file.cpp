// rifle.dbr read record by record, searched by cartridge name and appended to.
#include "loads/rifle_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/file_names.h"

namespace {
std::string rifle_file_name() {
  return find_file_name("rifle.dbr");
}

char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool same_letters(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  }
  return true;
}

bool open_for_appending(std::FILE*& file, std::string& error) {
  file = std::fopen(rifle_file_name().c_str(), "ab");
  if (file == nullptr) error = std::strerror(errno);
  return file != nullptr;
}

bool close_written(std::FILE* file, bool written, std::string& error) {
  int saved_errno = errno;
  if (std::fclose(file) != 0 && written) {
    written = false;
    saved_errno = errno;
  }
  if (!written) error = std::strerror(saved_errno);
  return written;
}
}  // namespace

std::string rifle_text(const char* field, std::size_t bytes) {
  return std::string(field, strnlen(field, bytes));
}

bool rifle_belongs_to_load(const RifleRecord& record, const char* cartridge) {
  return same_letters(rifle_text(record.cartridge, sizeof record.cartridge), cartridge);
}

RifleSearch find_rifle(const char* cartridge, RifleRecord& record) {
  std::FILE* file = std::fopen(rifle_file_name().c_str(), "rb");
  if (file == nullptr) return RifleSearch::no_file;
  RifleSearch result = RifleSearch::not_found;
  RifleRecord candidate;
  // A short piece at the end of the file is not a record.
  while (std::fread(&candidate, sizeof candidate, 1, file) == 1) {
    if (rifle_belongs_to_load(candidate, cartridge)) {
      record = candidate;
      result = RifleSearch::found;
      break;
    }
  }
  std::fclose(file);
  return result;
}

bool create_rifle_file(std::string& error) {
  std::FILE* file = nullptr;
  return open_for_appending(file, error) && close_written(file, true, error);
}

bool append_rifle(const RifleRecord& record, std::string& error) {
  std::FILE* file = nullptr;
  if (!open_for_appending(file, error)) return false;
  bool written = std::fwrite(&record, sizeof record, 1, file) == 1;
  return close_written(file, written, error);
}
