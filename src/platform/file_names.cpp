// Case-blind lookup of file names in the current directory.
#include "platform/file_names.h"

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace {
std::string lower_case(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string upper_case(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

std::vector<std::string> names_matching(const std::string& lower) {
  std::vector<std::string> names;
  DIR* folder = opendir(".");
  if (folder == nullptr) return names;
  while (dirent* entry = readdir(folder)) {
    if (lower_case(entry->d_name) == lower) names.emplace_back(entry->d_name);
  }
  closedir(folder);
  std::sort(names.begin(), names.end());
  return names;
}
}  // namespace

std::string find_file_name(const std::string& name) {
  std::string lower = lower_case(name);
  std::vector<std::string> names = names_matching(lower);
  if (names.empty()) return lower;
  for (const std::string& preferred : {lower, upper_case(name)}) {
    if (std::find(names.begin(), names.end(), preferred) != names.end()) return preferred;
  }
  return names.front();
}
