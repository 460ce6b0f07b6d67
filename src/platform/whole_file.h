// Reading and replacing whole files in the current directory.
#pragma once

#include <string>
#include <vector>

// Writes bytes to a temporary file beside path, flushes it and renames it over
// path. On failure returns false with the system's reason in error.
bool replace_file(const std::string& path, const std::string& bytes, std::string& error);
// Reads at most max_bytes; false when the file cannot be opened.
bool read_file_prefix(const std::string& path, std::size_t max_bytes, std::string& bytes);
