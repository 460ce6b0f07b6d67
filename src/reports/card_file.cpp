// Reading and writing the card settings file of the current folder.
#include "reports/card_file.h"

#include <sys/stat.h>

#include "system/file_names.h"
#include "system/whole_file.h"

namespace {
// Far more than the settings of every bullet kept: a larger file is none of ours.
constexpr std::size_t largest_card_file = 1 << 20;

std::string card_file_path() {
  return find_file_name("rangecard.txt");
}
}  // namespace

CardBook read_card_file() {
  std::string text;
  if (!read_file_prefix(card_file_path(), largest_card_file, text)) return {};
  return card_book_from_text(text);
}

// A file too large to have been read whole is not replaced by the part that was read.
Result<> write_card_file(const CardBook& book) {
  std::string path = card_file_path();
  struct stat status {};
  if (stat(path.c_str(), &status) == 0 &&
      static_cast<std::size_t>(status.st_size) > largest_card_file)
    return Failure{"over 1 MiB, too large for card settings: left as it is"};
  return replace_file(path, card_book_text(book));
}
