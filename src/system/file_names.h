// Names of files in the current directory, looked up without regard to letter case.
#pragma once

#include <functional>
#include <string>
#include <vector>

// The existing file whose name matches name without regard to case (the exact
// lower-case name first, then the exact upper-case one, then the first in byte
// order), or the lower-case name when none exists.
std::string find_file_name(const std::string& name);
// The file a name typed by the user means: a name with a folder, or one that exists as
// typed, as it is; otherwise the file of this folder find_file_name finds, when one
// exists (START.UP, or KORDAX.DTA as the database screen shows it), or the name as typed.
std::string named_file(const std::string& typed);

// The text with its letters A-Z in lower or in upper case; other bytes stay.
std::string lower_case(std::string text);
std::string upper_case(std::string text);
// The names of the entries of a directory (the current one unless named) that are
// wanted, in byte order; none when it cannot be read. Only the names wanted are kept,
// so that a large folder is never held whole.
std::vector<std::string> names_in_folder_matching(bool (*wanted)(const std::string& name),
                                                  const std::string& folder = ".");
// Each entry's name in the directory's own order, "." and ".." left out, none kept.
void visit_names_in_folder(const std::string& folder,
                           const std::function<void(const char* name)>& visit);
