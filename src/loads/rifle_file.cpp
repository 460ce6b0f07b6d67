// rifle.dbr read record by record, searched by cartridge name and appended to.
#include "loads/rifle_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/file_names.h"
#include "platform/whole_file.h"

namespace {
std::string rifle_file_name() {
  return find_file_name("rifle.dbr");
}
}  // namespace

std::string rifle_text(const char* field, std::size_t bytes) {
  return std::string(field, strnlen(field, bytes));
}

bool rifle_belongs_to_load(const RifleRecord& record, const char* cartridge) {
  return lower_case(rifle_text(record.cartridge, sizeof record.cartridge)) == lower_case(cartridge);
}

RifleSearch find_rifle(const char* cartridge, RifleRecord& record, std::string& error) {
  std::string name = rifle_file_name();
  struct stat status;
  if (stat(name.c_str(), &status) != 0 && errno == ENOENT) return RifleSearch::no_file;
  std::FILE* file = open_data_stream(name, error);
  if (file == nullptr) return RifleSearch::unusable;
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
  int fd = open_data_file(rifle_file_name(), O_WRONLY | O_CREAT, error);
  if (fd < 0) return false;
  close(fd);
  return true;
}

bool append_rifle(const RifleRecord& record, std::string& error) {
  return append_fixed_record(rifle_file_name(), &record, sizeof record, error);
}
