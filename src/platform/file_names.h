// Names of files in the current directory, looked up without regard to letter case.
#pragma once

#include <string>

// The existing file whose name matches name without regard to case (the exact
// lower-case name first, then the exact upper-case one, then the first in byte
// order), or the lower-case name when none exists.
std::string find_file_name(const std::string& name);
