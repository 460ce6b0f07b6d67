// rifle.dbr: the rifle records tied to loads by cartridge name, 559 bytes each,
// appended in the order they were entered.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "system/result.h"

// One record as it lies in the file. Every text is padded with blanks to its
// edited width and ends with a NUL; bytes after the NUL carry no meaning.
struct RifleRecord {
  char cartridge[30];  // the load's cartridge text when the record was entered
  char rifle_maker[30];
  char rifle_model[30];
  char scope_maker[30];
  char scope_model[30];
  char barrel_length[3];
  char serial_number[30];
  char comments[5][75];
  char reserved;
};
static_assert(sizeof(RifleRecord) == 559, "a rifle record is 559 bytes on disk");

// Edited widths of the fields (one byte less than their slots).
constexpr int rifle_text_width = 29;
constexpr int rifle_barrel_width = 2;
constexpr int rifle_comment_width = 74;

enum class RifleFound { found, not_found, no_file };
struct RifleSearch {
  RifleFound found;
  RifleRecord record;  // the rifle, when found
};
// The first record of rifle.dbr that belongs to the cartridge: one whose cartridge text
// equals it, letter case aside (trailing blanks count). Fails when the file is
// there but cannot be read, or is no regular file. still_searching is called after each
// piece of the file read (about a megabyte).
Result<RifleSearch> find_rifle(const char* cartridge,
                               const std::function<void()>& still_searching = {});
// Creates rifle.dbr empty when it is missing.
Result<> create_rifle_file();
// Adds the record at the end of rifle.dbr (created when missing).
Result<> append_rifle(const RifleRecord& record);

// A text field of a record as a string that never reaches past its slot.
std::string rifle_text(const char* field, std::size_t bytes);
