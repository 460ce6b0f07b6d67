// Data files opened only when they are regular files, whole-file replacement that
// leaves the old file or the new one, and appends on the record boundary.
#include "platform/whole_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/file_names.h"

namespace {
const char* const not_a_regular_file = "Not a regular file";
const char* const temporary_prefix = ".kordax-";
constexpr std::size_t temporary_name_length = 14;  // the prefix and mkstemp's six letters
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

bool write_all_at(int fd, const std::string& bytes, off_t offset) {
  return write_every_byte(fd, bytes.data(), bytes.size(), offset);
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

// --- Temporary files

bool is_temporary_name(const char* name) {
  if (std::strlen(name) != temporary_name_length ||
      std::strncmp(name, temporary_prefix, std::strlen(temporary_prefix)) != 0) {
    return false;
  }
  for (const char* c = name + std::strlen(temporary_prefix); *c != '\0'; ++c) {
    if (!std::isalnum(static_cast<unsigned char>(*c))) return false;
  }
  return true;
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
  for (const std::string& name : names_in_folder(folder)) {
    if (is_temporary_name(name.c_str())) remove_if_left_over(folder + "/" + name);
  }
}

// A new locked temporary file beside the target; -1 when the folder takes none.
int create_temporary(const std::string& folder, std::string& name) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    name = folder + "/" + temporary_prefix + "XXXXXX";
    int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat status;
    // Another run may have taken it for a leftover before the lock was held.
    if (flock(fd, LOCK_EX) != 0 || (fstat(fd, &status) == 0 && status.st_nlink > 0)) return fd;
    close(fd);
  }
  errno = EEXIST;
  return -1;
}

mode_t new_file_mode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// --- The two ways of writing a whole file

// The file is emptied and written from the start; a size limit is tested first so
// that it cannot leave the file cut short.
bool rewrite_in_place(const std::string& target, const std::string& bytes, std::string& error) {
  struct rlimit limit;
  if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      bytes.size() > limit.rlim_cur) {
    error = reason_of(EFBIG);
    return false;
  }
  int fd = open_data_file(target, O_WRONLY | O_CREAT, error);
  if (fd < 0) return false;
  bool ok = write_all_at(fd, bytes, 0) && ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
            fsync(fd) == 0;
  int error_number = errno;
  ok = close_keeping_error(fd, ok, error_number);
  if (!ok) error = reason_of(error_number);
  return ok;
}

enum class Replaced { done, failed, not_here };

// not_here: the folder takes no new file, or the old file may not be replaced there
// (by its owner's or the folder's rules); nothing has been changed.
Replaced replace_by_rename(const std::string& target, const std::string& bytes,
                           const struct stat* old, std::string& error) {
  std::string folder = folder_of(target);
  remove_left_over_temporaries(folder);
  std::string temporary;
  int fd = create_temporary(folder, temporary);
  if (fd < 0) return Replaced::not_here;
  struct stat created;
  if (old != nullptr && fstat(fd, &created) == 0 &&
      (old->st_uid != created.st_uid || old->st_gid != created.st_gid) &&
      fchown(fd, old->st_uid, old->st_gid) != 0) {
    unlink(temporary.c_str());
    close(fd);
    return Replaced::not_here;
  }
  mode_t mode = old != nullptr ? old->st_mode & 07777 : new_file_mode();
  if (!write_all(fd, bytes) || fsync(fd) != 0 || fchmod(fd, mode) != 0) {
    error = reason_of(errno);
    unlink(temporary.c_str());
    close(fd);
    return Replaced::failed;
  }
  // The file stays open, and so locked, until it has its final name.
  bool renamed = rename(temporary.c_str(), target.c_str()) == 0;
  if (!renamed) unlink(temporary.c_str());
  close(fd);
  if (!renamed) return Replaced::not_here;
  int folder_fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd >= 0) {
    fsync(folder_fd);
    close(folder_fd);
  }
  return Replaced::done;
}
}  // namespace

std::string link_target(const std::string& path) {
  std::string target = path;
  for (int hops = 0; hops < most_links_followed; ++hops) {
    struct stat status;
    if (lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return target;
    char link[PATH_MAX];
    ssize_t length = readlink(target.c_str(), link, sizeof link);
    if (length <= 0 || length == static_cast<ssize_t>(sizeof link)) return target;
    std::string next(link, static_cast<std::size_t>(length));
    target = next[0] == '/' ? next : folder_of(target) + "/" + next;
  }
  return target;
}

bool write_all(int fd, const char* bytes, std::size_t length) {
  return write_every_byte(fd, bytes, length, -1);
}

bool write_all(int fd, const std::string& bytes) {
  return write_all(fd, bytes.data(), bytes.size());
}

std::string folder_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool replace_file(const std::string& path, const std::string& bytes, std::string& error) {
  std::string target = link_target(path);
  struct stat old;
  bool exists = stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) {
    error = reason_of(errno);
    return false;
  }
  if (const char* unusable = exists ? unusable_kind(old) : nullptr) {
    error = unusable;
    return false;
  }
  // A new file renamed over one of several hard links would part it from the others.
  if (exists && old.st_nlink > 1) return rewrite_in_place(target, bytes, error);
  switch (replace_by_rename(target, bytes, exists ? &old : nullptr, error)) {
    case Replaced::done:
      return true;
    case Replaced::failed:
      return false;
    case Replaced::not_here:
      break;
  }
  return rewrite_in_place(target, bytes, error);
}

bool append_file(const std::string& path, const std::string& bytes, std::string& error) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = reason_of(errno);
    return false;
  }
  bool ok = write_all(fd, bytes);
  int error_number = errno;
  ok = close_keeping_error(fd, ok, error_number);
  if (!ok) error = reason_of(error_number);
  return ok;
}

bool append_fixed_record(const std::string& path, const void* record, std::size_t size,
                         std::string& error) {
  int fd = open_data_file(path, O_WRONLY | O_CREAT, error);
  if (fd < 0) return false;
  struct stat status;
  bool ok = fstat(fd, &status) == 0;
  if (ok) {
    off_t end = status.st_size / static_cast<off_t>(size) * static_cast<off_t>(size);
    ok = write_all_at(fd, std::string(static_cast<const char*>(record), size), end);
    if (!ok) take_back(fd, end);
  }
  int error_number = errno;
  ok = close_keeping_error(fd, ok, error_number);
  if (!ok) error = reason_of(error_number);
  return ok;
}

int open_data_file(const std::string& path, int flags, std::string& error) {
  struct stat status;
  if (stat(path.c_str(), &status) == 0) {
    if (const char* unusable = unusable_kind(status)) {
      error = unusable;
      return -1;
    }
  }
  // Not waiting in open() keeps a FIFO put in the file's place meanwhile from hanging us.
  int fd = open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = reason_of(errno);
    return -1;
  }
  if (fstat(fd, &status) != 0) status.st_mode = 0;
  if (const char* unusable = unusable_kind(status)) {
    error = unusable;
    close(fd);
    return -1;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::FILE* open_data_stream(const std::string& path, std::string& error) {
  int fd = open_data_file(path, O_RDONLY, error);
  if (fd < 0) return nullptr;
  std::FILE* stream = fdopen(fd, "rb");
  if (stream == nullptr) {
    error = reason_of(errno);
    close(fd);
  }
  return stream;
}

bool read_data_file(const std::string& path, std::string& bytes, std::string& error) {
  int fd = open_data_file(path, O_RDONLY, error);
  if (fd < 0) return false;
  bytes.clear();
  char buffer[8192];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = reason_of(errno);
      close(fd);
      return false;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return true;
}

bool read_file_prefix(const std::string& path, std::size_t max_bytes, std::string& bytes) {
  std::string error;
  std::FILE* in = open_data_stream(path, error);
  if (in == nullptr) return false;
  bytes.assign(max_bytes, '\0');
  bytes.resize(std::fread(bytes.data(), 1, max_bytes, in));
  bool failed = std::ferror(in) != 0;
  std::fclose(in);
  return !failed;
}
