// Reading data files and writing whole files and records safely: only regular files
// are read as data, and a whole-file write leaves the old file or the new one.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "system/result.h"

// Writes bytes as the whole new content of path. A symbolic link of the user's or
// root's is followed and its target replaced; another's is refused, as is a file the
// user may not open for writing. The file keeps its mode and owner. The bytes go to a temporary
// file beside the target, are flushed and renamed over it, so that the target is
// always either the old file or the new one; where the folder takes no new file (or
// the old one may not be replaced there) but the file itself is writable, it is
// rewritten in place, as is a file with other hard links, which keep sharing it.
// Temporary files that killed runs of the program left in the folder are removed.
// On failure gives the system's reason, and no temporary file remains.
Result<> replace_file(const std::string& path, const std::string& bytes);
// A piece of a new file: bytes in memory, or (fd not -1) length bytes of an open file
// from offset on, which the kernel copies without reading them into the program.
struct FilePiece {
  std::string_view bytes;
  int fd;
  off_t offset;
  std::size_t length;
};
// The same with the new content given as pieces written one after the other.
using Pieces = std::initializer_list<FilePiece>;
Result<> replace_file_from_pieces(const std::string& path, Pieces pieces);
// Whether replace_file may replace the file; the reason it would give when not.
Result<> may_replace_file(const std::string& path);
// Appends bytes to a file, created when missing ("a").
// On failure gives the system's reason.
Result<> append_file(const std::string& path, const std::string& bytes);
// Writes one record of a fixed-record file (created when missing) right after its
// last whole record: the bytes of a partial record at the end, which no reader
// counts, are written over, so the record is found where its number says. A record
// that cannot be written in full is taken back off.
Result<> append_fixed_record(const std::string& path, const void* record, std::size_t size);
Result<> append_fixed_record_to(int fd, const void* record, std::size_t size);
// Writes all bytes to a descriptor, going on after interruptions. The first form is
// safe in a signal handler.
bool write_all(int fd, const char* bytes, std::size_t length);
bool write_all(int fd, const std::string& bytes);
// The name a temporary file of the program carries, made from the file's device and
// inode (empty for anything but a regular file); only a file under the name its own
// identity gives is taken for a leftover.
std::string temporary_name_of(const std::string& path);
// The folder a path names a file in: "." for a bare name, "/" for a file at the root.
std::string folder_of(const std::string& path);

// The file a name stands for: symbolic links are followed to the file they end at,
// which need not exist yet.
std::string link_target(const std::string& path);

// Opens a data file with open()'s flags (O_RDONLY, or O_WRONLY | O_CREAT ...). Only a
// regular file, or a new one, is opened: a FIFO, device or folder is refused without
// being waited on; for writing, links are followed as by replace_file. Gives the
// descriptor, or the reason the file cannot be used.
Result<int> open_data_file(const std::string& path, int flags);
// The same, holding the advisory lock every run of the program takes over a change
// of the file (flock, exclusive) until the descriptor is closed.
Result<int> open_locked_data_file(const std::string& path, int flags);
// The whole of an open file, read from its start.
Result<std::string> read_open_file(int fd);
// The same, for reading through a stream.
Result<std::FILE*> open_data_stream(const std::string& path);
// The whole of a data file.
Result<std::string> read_data_file(const std::string& path);
// Reads at most max_bytes of a data file; false when it cannot be opened or read.
bool read_file_prefix(const std::string& path, std::size_t max_bytes, std::string& bytes);
