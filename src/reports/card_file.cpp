// Reading and writing the card settings file of the current folder.
#include "reports/card_file.h"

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

Result<> write_card_file(const CardBook& book) {
  return replace_file(card_file_path(), card_book_text(book));
}
