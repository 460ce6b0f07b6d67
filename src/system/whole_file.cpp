// Data files opened only when they are regular files, whole-file replacement that
// leaves the old file or the new one, and appends on the record boundary.
#include "system/whole_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "system/file_names.h"

namespace {
const char* const not_a_regular_file = "Not a regular file";
const char* const temporary_prefix = ".kordax-";
constexpr std::size_t temporary_name_length = 24;  // the prefix and the mark's 16 digits
constexpr int most_links_followed = 40;

std::string reason_of(int error_number) {
  return std::strerror(error_number);
}

// Why a file that exists cannot be used as data, or nullptr when it can.
const char* unusable_kind(const struct stat& status) {
  if (S_ISDIR(status.st_mode)) return std::strerror(EISDIR);
  return S_ISREG(status.st_mode) ? nullptr : not_a_regular_file;
}

// Writes every byte, going on after interruptions and short writes: with write() at the
// descriptor's position, or with pwrite() from a non-negative offset. Signal-safe.
bool write_every_byte(int fd, const char* bytes, std::size_t length, off_t offset) {
  std::size_t done = 0;
  while (done < length) {
    ssize_t n = offset < 0
                    ? write(fd, bytes + done, length - done)
                    : pwrite(fd, bytes + done, length - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Cuts off what a failed append wrote. Should that fail too, the piece stays behind
// the last whole record, where no reader counts it.
void take_back(int fd, off_t end) {
  int error_number = errno;
  bool taken_back = ftruncate(fd, end) == 0;
  static_cast<void>(taken_back);
  errno = error_number;
}

bool close_keeping_error(int fd, bool ok, int& error_number) {
  if (close(fd) != 0 && ok) {
    error_number = errno;
    return false;
  }
  return ok;
}

// The path a symbolic link points to, taken from the link's folder.
bool read_link(const std::string& link, std::string& next) {
  char text[PATH_MAX];
  ssize_t length = readlink(link.c_str(), text, sizeof text);
  if (length <= 0 || length == static_cast<ssize_t>(sizeof text)) return false;
  std::string pointed(text, static_cast<std::size_t>(length));
  next = pointed[0] == '/' ? pointed : folder_of(link) + "/" + pointed;
  return true;
}

// --- Temporary files

// A temporary is named after its own device and inode, mixed so that the name looks
// like no other: a user's file of any name does not carry the name its inode gives.
std::string temporary_name(const struct stat& status) {
  std::uint64_t mark = static_cast<std::uint64_t>(status.st_dev) * 0x9E3779B97F4A7C15u ^
                       static_cast<std::uint64_t>(status.st_ino);
  mark ^= mark >> 31;
  mark *= 0xBF58476D1CE4E5B9u;
  mark ^= mark >> 29;
  char name[32];
  int length = std::snprintf(name, sizeof name, "%s%016" PRIx64, temporary_prefix, mark);
  return std::string(name, static_cast<std::size_t>(std::clamp(length, 0, int{sizeof name} - 1)));
}

// A temporary file is locked by the run writing it for as long as it exists under its
// own name, so only those of runs that were killed are removed.
void remove_if_left_over(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened, named;
  if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
      named.st_ino == opened.st_ino) {
    unlink(path.c_str());
  }
  close(fd);
}

void remove_left_over_temporaries(const std::string& folder) {
  visit_names_in_folder(folder, [&folder](const char* name) {
    if (std::strlen(name) != temporary_name_length ||
        std::strncmp(name, temporary_prefix, std::strlen(temporary_prefix)) != 0) {
      return;
    }
    std::string path = folder + "/" + name;
    if (temporary_name_of(path) == name) remove_if_left_over(path);
  });
}

// An unnamed file in the folder (O_TMPFILE), locked: a run killed while writing it
// leaves nothing behind. Where the file system has no unnamed files, a named one is
// made and at once given its marked name.
int create_temporary(const std::string& folder, std::string& name) {
  name.clear();
  int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0) {
    if (flock(fd, LOCK_EX) == 0) return fd;
    close(fd);
    return -1;
  }
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return -1;
  std::string made = folder + "/" + temporary_prefix + "XXXXXX";
  fd = mkostemp(made.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat status;
  name = fstat(fd, &status) == 0 ? folder + "/" + temporary_name(status) : "";
  if (flock(fd, LOCK_EX) != 0 || name.empty() || rename(made.c_str(), name.c_str()) != 0) {
    unlink(made.c_str());
    close(fd);
    return -1;
  }
  return fd;
}

// Gives an unnamed temporary its marked name, so that it can be renamed over the target.
bool name_temporary(int fd, const std::string& folder, std::string& name) {
  if (!name.empty()) return true;
  struct stat status;
  if (fstat(fd, &status) != 0) return false;
  std::string marked = folder + "/" + temporary_name(status);
  if (linkat(fd, "", AT_FDCWD, marked.c_str(), AT_EMPTY_PATH) != 0) {
    std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, marked.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      return false;
    }
  }
  name = marked;
  return true;
}

void discard_temporary(int fd, const std::string& name) {
  if (!name.empty()) unlink(name.c_str());
  close(fd);
}

mode_t new_file_mode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// --- The two ways of writing a whole file

std::size_t total_size(Pieces pieces) {
  std::size_t size = 0;
  for (const FilePiece& piece : pieces) size += piece.fd < 0 ? piece.bytes.size() : piece.length;
  return size;
}

// Copies by reading, where the kernel cannot copy between the two files itself.
bool copy_by_reading(int to, off_t from, std::size_t length, int source, off_t at) {
  std::string buffer(std::min<std::size_t>(length, 1 << 20), '\0');
  while (length > 0) {
    ssize_t n = pread(source, buffer.data(), std::min(length, buffer.size()), from);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    if (!write_every_byte(to, buffer.data(), static_cast<std::size_t>(n), at)) return false;
    from += n;
    if (at >= 0) at += n;
    length -= static_cast<std::size_t>(n);
  }
  return true;
}

// The kernel copies the bytes without bringing them through the program.
bool copy_file_piece(int to, const FilePiece& piece, off_t at) {
  off_t from = piece.offset;
  std::size_t left = piece.length;
  while (left > 0) {
    ssize_t n = copy_file_range(piece.fd, &from, to, at < 0 ? nullptr : &at, left, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
      return copy_by_reading(to, from, left, piece.fd, at);
    }
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// At the descriptor's position when offset is negative, otherwise from offset on.
bool write_pieces(int fd, Pieces pieces, off_t offset) {
  for (const FilePiece& piece : pieces) {
    bool written = piece.fd < 0
                       ? write_every_byte(fd, piece.bytes.data(), piece.bytes.size(), offset)
                       : copy_file_piece(fd, piece, offset);
    if (!written) return false;
    if (offset >= 0) offset += static_cast<off_t>(total_size({piece}));
  }
  return true;
}

// The file is emptied and written from the start; a size limit is tested first so
// that it cannot leave the file cut short.
Result<> rewrite_in_place(const std::string& target, Pieces pieces) {
  std::size_t size = total_size(pieces);
  struct rlimit limit;
  if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      size > limit.rlim_cur) {
    return Failure{reason_of(EFBIG)};
  }
  Result<int> opened = open_data_file(target, O_WRONLY | O_CREAT);
  if (!opened) return opened.failure();
  int fd = opened.value();
  bool ok =
      write_pieces(fd, pieces, 0) && ftruncate(fd, static_cast<off_t>(size)) == 0 && fsync(fd) == 0;
  int error_number = errno;
  if (!close_keeping_error(fd, ok, error_number)) return Failure{reason_of(error_number)};
  return Done{};
}

enum class Replaced { done, not_here };

// not_here: the folder takes no new file, or the old file may not be replaced there
// (by its owner's or the folder's rules); nothing has been changed.
Result<Replaced> replace_by_rename(const std::string& target, Pieces pieces,
                                   const struct stat* old) {
  std::string folder = folder_of(target);
  remove_left_over_temporaries(folder);
  std::string temporary;
  int fd = create_temporary(folder, temporary);
  if (fd < 0) return Replaced::not_here;
  struct stat created;
  if (old != nullptr && fstat(fd, &created) == 0 &&
      (old->st_uid != created.st_uid || old->st_gid != created.st_gid) &&
      fchown(fd, old->st_uid, old->st_gid) != 0) {
    discard_temporary(fd, temporary);
    return Replaced::not_here;
  }
  mode_t mode = old != nullptr ? old->st_mode & 07777 : new_file_mode();
  if (!write_pieces(fd, pieces, -1) || fsync(fd) != 0 || fchmod(fd, mode) != 0) {
    Failure failure{reason_of(errno)};
    discard_temporary(fd, temporary);
    return failure;
  }
  // The file stays open, and so locked, until it has its final name.
  bool renamed =
      name_temporary(fd, folder, temporary) && rename(temporary.c_str(), target.c_str()) == 0;
  if (!renamed) {
    discard_temporary(fd, temporary);
    return Replaced::not_here;
  }
  close(fd);
  int folder_fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd >= 0) {
    fsync(folder_fd);
    close(folder_fd);
  }
  return Replaced::done;
}

// A link in the folder can be another user's; writing through it would let them
// choose which of our files is written. Links of the user and of root are followed.
bool link_may_be_followed(const struct stat& link) {
  return link.st_uid == geteuid() || link.st_uid == 0;
}

// The file a write to path reaches, or the reason a write would give.
Result<std::string> write_target(const std::string& path) {
  std::string target = path;
  for (int hops = 0; hops < most_links_followed; ++hops) {
    struct stat status;
    if (lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return target;
    if (!link_may_be_followed(status)) return Failure{reason_of(EACCES)};
    std::string next;
    if (!read_link(target, next)) return target;
    target = next;
  }
  return Failure{reason_of(ELOOP)};
}

// What a plain open for writing says of an existing file; it changes nothing. A file
// without a write bit is the user's choice to keep it, so it is refused also where
// the system would let the open through (root).
Result<> may_open_for_writing(const std::string& target, const struct stat& status) {
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return Failure{reason_of(EACCES)};
  int fd = open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Failure{reason_of(errno)};
  close(fd);
  return Done{};
}
}  // namespace

std::string link_target(const std::string& path) {
  std::string target = path;
  for (int hops = 0; hops < most_links_followed; ++hops) {
    struct stat status;
    if (lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return target;
    if (!read_link(target, target)) return target;
  }
  return target;
}

bool write_all(int fd, const char* bytes, std::size_t length) {
  return write_every_byte(fd, bytes, length, -1);
}

bool write_all(int fd, const std::string& bytes) {
  return write_all(fd, bytes.data(), bytes.size());
}

std::string temporary_name_of(const std::string& path) {
  struct stat status;
  bool is_file = lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
  return is_file ? temporary_name(status) : "";
}

std::string folder_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

Result<> replace_file(const std::string& path, const std::string& bytes) {
  return replace_file_from_pieces(path, {FilePiece{bytes, -1, 0, 0}});
}

Result<> replace_file_from_pieces(const std::string& path, Pieces pieces) {
  Result<std::string> reached = write_target(path);
  if (!reached) return reached.failure();
  const std::string& target = reached.value();
  struct stat old;
  bool exists = stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return Failure{reason_of(errno)};
  if (const char* unusable = exists ? unusable_kind(old) : nullptr) return Failure{unusable};
  // A file the user made read-only is not replaced, though the folder would allow it.
  if (exists) {
    if (Result<> writable = may_open_for_writing(target, old); !writable) return writable;
  }
  // A new file renamed over one of several hard links would part it from the others.
  if (exists && old.st_nlink > 1) return rewrite_in_place(target, pieces);
  Result<Replaced> renamed = replace_by_rename(target, pieces, exists ? &old : nullptr);
  if (!renamed) return renamed.failure();
  if (renamed.value() == Replaced::done) return Done{};
  return rewrite_in_place(target, pieces);
}

Result<> may_replace_file(const std::string& path) {
  Result<std::string> reached = write_target(path);
  if (!reached) return reached.failure();
  struct stat old;
  if (stat(reached.value().c_str(), &old) != 0) return Done{};
  if (const char* unusable = unusable_kind(old)) return Failure{unusable};
  return may_open_for_writing(reached.value(), old);
}

Result<> append_file(const std::string& path, const std::string& bytes) {
  Result<std::string> reached = write_target(path);
  if (!reached) return reached.failure();
  int fd = open(reached.value().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) return Failure{reason_of(errno)};
  bool ok = write_all(fd, bytes);
  int error_number = errno;
  if (!close_keeping_error(fd, ok, error_number)) return Failure{reason_of(error_number)};
  return Done{};
}

Result<> append_fixed_record(const std::string& path, const void* record, std::size_t size) {
  Result<int> opened = open_data_file(path, O_WRONLY | O_CREAT);
  if (!opened) return opened.failure();
  int fd = opened.value();
  Result<> appended = append_fixed_record_to(fd, record, size);
  int error_number = errno;
  if (!close_keeping_error(fd, appended.ok(), error_number) && appended) {
    return Failure{reason_of(error_number)};
  }
  return appended;
}

Result<> append_fixed_record_to(int fd, const void* record, std::size_t size) {
  struct stat status;
  bool ok = fstat(fd, &status) == 0;
  if (ok) {
    off_t end = status.st_size / static_cast<off_t>(size) * static_cast<off_t>(size);
    ok = write_every_byte(fd, static_cast<const char*>(record), size, end);
    if (!ok) take_back(fd, end);
  }
  if (!ok) return Failure{reason_of(errno)};
  return Done{};
}

Result<int> open_data_file(const std::string& path, int flags) {
  std::string target = path;
  if ((flags & O_ACCMODE) != O_RDONLY) {
    Result<std::string> reached = write_target(path);
    if (!reached) return reached.failure();
    target = reached.value();
  }
  struct stat status;
  if (stat(target.c_str(), &status) == 0) {
    if (const char* unusable = unusable_kind(status)) return Failure{unusable};
  }
  // Not waiting in open() keeps a FIFO put in the file's place meanwhile from hanging us.
  int fd = open(target.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return Failure{reason_of(errno)};
  if (fstat(fd, &status) != 0) status.st_mode = 0;
  if (const char* unusable = unusable_kind(status)) {
    close(fd);
    return Failure{unusable};
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// The lock is taken on the file the name stands for once it is held: a run that
// replaced the file meanwhile leaves the lock on the old one, which is given up.
Result<int> open_locked_data_file(const std::string& path, int flags) {
  for (;;) {
    Result<int> opened = open_data_file(path, flags);
    if (!opened) return opened;
    int fd = opened.value();
    int locked;
    while ((locked = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
      Failure failure{reason_of(errno)};
      close(fd);
      return failure;
    }
    struct stat held, named;
    if (fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      return fd;
    }
    close(fd);
  }
}

Result<std::string> read_open_file(int fd) {
  struct stat status;
  if (fstat(fd, &status) != 0) return Failure{reason_of(errno)};
  std::string bytes;
  bytes.resize(static_cast<std::size_t>(status.st_size));
  std::size_t done = 0;
  for (;;) {
    if (done == bytes.size()) bytes.resize(done + 65536);
    ssize_t n = pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Failure{reason_of(errno)};
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

Result<std::FILE*> open_data_stream(const std::string& path) {
  Result<int> opened = open_data_file(path, O_RDONLY);
  if (!opened) return opened.failure();
  std::FILE* stream = fdopen(opened.value(), "rb");
  if (stream == nullptr) {
    Failure failure{reason_of(errno)};
    close(opened.value());
    return failure;
  }
  return stream;
}

Result<std::string> read_data_file(const std::string& path) {
  Result<int> opened = open_data_file(path, O_RDONLY);
  if (!opened) return opened.failure();
  Result<std::string> bytes = read_open_file(opened.value());
  close(opened.value());
  return bytes;
}

bool read_file_prefix(const std::string& path, std::size_t max_bytes, std::string& bytes) {
  Result<std::FILE*> opened = open_data_stream(path);
  if (!opened) return false;
  std::FILE* in = opened.value();
  bytes.assign(max_bytes, '\0');
  bytes.resize(std::fread(bytes.data(), 1, max_bytes, in));
  bool failed = std::ferror(in) != 0;
  // A stream only read from has nothing left to lose when it is closed.
  (void)std::fclose(in);
  return !failed;
}
