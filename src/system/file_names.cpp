// Case-blind lookup of file names in the current directory, the directory's listing
// and the case folding both use.
#include "system/file_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace {
bool exists(const std::string& name) {
  struct stat status;
  return lstat(name.c_str(), &status) == 0;
}

// The first name in byte order that matches without regard to case, found in one
// pass over the folder; empty when there is none.
std::string first_matching_name(const std::string& lower) {
  std::string first;
  visit_names_in_folder(".", [&](const char* name) {
    if (std::strlen(name) != lower.size() || lower_case(name) != lower) return;
    if (first.empty() || first > name) first = name;
  });
  return first;
}
}  // namespace

std::string named_file(const std::string& typed) {
  if (typed.find('/') != std::string::npos || exists(typed)) return typed;
  std::string found = find_file_name(typed);
  return exists(found) ? found : typed;
}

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

std::vector<std::string> names_in_folder_matching(bool (*wanted)(const std::string& name),
                                                  const std::string& folder) {
  std::vector<std::string> names;
  visit_names_in_folder(folder, [&](const char* name) {
    if (wanted(name)) names.emplace_back(name);
  });
  std::sort(names.begin(), names.end());
  return names;
}

void visit_names_in_folder(const std::string& folder,
                           const std::function<void(const char* name)>& visit) {
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) return;
  while (const struct dirent* entry = readdir(listing)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      visit(entry->d_name);
    }
  }
  closedir(listing);
}

// The exact lower-case and upper-case names are looked up first, so that the folder
// is only read through when the file is missing or named in mixed case.
std::string find_file_name(const std::string& name) {
  std::string lower = lower_case(name);
  if (exists(lower)) return lower;
  std::string upper = upper_case(name);
  if (exists(upper)) return upper;
  std::string first = first_matching_name(lower);
  return first.empty() ? lower : first;
}
