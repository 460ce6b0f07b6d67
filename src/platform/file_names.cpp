// Case-blind lookup of file names in the current directory, the directory's listing
// and the case folding both use.
#include "platform/file_names.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {
std::vector<std::string> names_matching(const std::string& lower) {
  std::vector<std::string> names;
  for (const std::string& name : names_in_folder()) {
    if (lower_case(name) == lower) names.push_back(name);
  }
  return names;
}
}  // namespace

// Only A-Z and a-z change, whatever the locale: the bytes of a UTF-8 name are left whole.
std::string lower_case(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string upper_case(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::vector<std::string> names_in_folder(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator entry(folder, error), end;
  for (; !error && entry != end; entry.increment(error)) {
    names.push_back(entry->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string find_file_name(const std::string& name) {
  std::string lower = lower_case(name);
  std::vector<std::string> names = names_matching(lower);
  if (names.empty()) return lower;
  for (const std::string& preferred : {lower, upper_case(name)}) {
    if (std::find(names.begin(), names.end(), preferred) != names.end()) return preferred;
  }
  return names.front();
}
