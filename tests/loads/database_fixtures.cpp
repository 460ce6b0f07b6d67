// Byte fixtures for load database tests.
#include "loads/database_fixtures.h"

#include "support/test_folder.h"

namespace {
// The byte count includes the NUL. The sixteen slots add up to 94 bytes, and the status letter
// makes the record 95.
struct FieldText {
  const char* text;
  std::size_t bytes;
};

// Every field in file order, each in its slot.
const FieldText seven_mm_fields[] = {
    {"22", 3},   {"24", 3},   {"5000 ", 6}, {"40 ", 4}, {"25.00", 6},
    {"10", 3},   {"-30", 4},  {"5 ", 3},    {"25 ", 4}, {"7mm Rem Mag                  ", 30},
    {"3000", 5}, {".284", 5}, {".500", 5},  {"160", 4}, {"1.5 ", 5},
    {"300", 4},
};
}  // namespace

std::string field_bytes(const std::string& text, std::size_t bytes, char filler) {
  // The NUL goes in before the resize, so filler starts behind it. A text of bytes characters or
  // more would lose its NUL.
  std::string slot = text + '\0';
  slot.resize(bytes, filler);
  return slot;
}

std::string seven_mm_record_bytes(char filler) {
  std::string bytes;
  for (const FieldText& f : seven_mm_fields) bytes += field_bytes(f.text, f.bytes, filler);
  return bytes + 'n';
}

LoadSlot seven_mm_slot() {
  // Only the texts are filled; the slot's numbers stay zero until they are parsed. Fields and
  // places are paired by index, so both tables must keep the same order.
  LoadSlot slot{};
  for (std::size_t i = 0; i < std::size(seven_mm_fields); ++i) {
    const LoadFieldSlot& place = load_field_slots[i];
    set_field_text(reinterpret_cast<char*>(&slot.text) + place.offset, place.bytes,
                   seven_mm_fields[i].text);
  }
  return slot;
}

std::string numbered_record_bytes(int k) {
  std::string bytes = seven_mm_record_bytes();
  std::string cartridge = "Load " + std::to_string(k);
  // Padding to 29 characters plus the NUL fills the 30-byte slot, so the replacement keeps the
  // record's length. The weight slot holds k up to 999.
  cartridge.resize(29, ' ');
  bytes.replace(offsetof(LoadImage, cartridge), 30, field_bytes(cartridge, 30));
  bytes.replace(offsetof(LoadImage, bullet_weight), 4, field_bytes(std::to_string(k), 4));
  return bytes;
}

void write_numbered_database(const std::string& file_name, int count) {
  std::string bytes;
  for (int k = 0; k < count; ++k) bytes += numbered_record_bytes(k);
  write_whole_file(file_name, bytes);
}

std::string cartridge_of(const LoadRecord& record) {
  std::string text = record.image.cartridge;
  // For an all-blank text the search gives npos, whose successor is 0, so the result is empty.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}
