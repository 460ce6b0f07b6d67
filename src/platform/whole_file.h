// Reading and replacing whole files in the current directory.
#pragma once

#include <string>
#include <vector>

// Writes bytes to a temporary file beside path, flushes it and renames it over
// path. On failure returns false with the system's reason in error.
bool replace_file(const std::string& path, const std::string& bytes, std::string& error);
// Writes bytes to a file, created or emptied first ("w") or appended to ("a").
// On failure returns false with the system's reason in error.
bool write_file(const std::string& path, const std::string& bytes, std::string& error);
bool append_file(const std::string& path, const std::string& bytes, std::string& error);
// Writes one record of a fixed-record file (created when missing) right after its
// last whole record: the bytes of a partial record at the end, which no reader
// counts, are written over, so the record is found where its number says.
bool append_fixed_record(const std::string& path, const void* record, std::size_t size,
                         std::string& error);
// Writes all bytes to a descriptor, going on after interruptions. The first form is
// safe in a signal handler.
bool write_all(int fd, const char* bytes, std::size_t length);
bool write_all(int fd, const std::string& bytes);
// The folder a path names a file in: "." for a bare name, "/" for a file at the root.
std::string folder_of(const std::string& path);
// Reads at most max_bytes; false when the file cannot be opened.
bool read_file_prefix(const std::string& path, std::size_t max_bytes, std::string& bytes);
