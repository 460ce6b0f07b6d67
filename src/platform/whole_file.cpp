// Whole-file reads and atomic whole-file replacement.
#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
bool write_with_mode(const std::string& path, const std::string& bytes, const char* mode,
                     std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), mode);
  if (file == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  int saved_errno = errno;
  if (std::fclose(file) != 0 && written) {
    written = false;
    saved_errno = errno;
  }
  if (!written) error = std::strerror(saved_errno);
  return written;
}
}  // namespace

bool write_all(int fd, const char* bytes, std::size_t length) {
  std::size_t done = 0;
  while (done < length) {
    ssize_t n = write(fd, bytes + done, length - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool write_all(int fd, const std::string& bytes) {
  return write_all(fd, bytes.data(), bytes.size());
}

std::string folder_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool append_fixed_record(const std::string& path, const void* record, std::size_t size,
                         std::string& error) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  struct stat status;
  bool ok = fd >= 0 && fstat(fd, &status) == 0;
  if (ok) {
    off_t end = status.st_size / static_cast<off_t>(size) * static_cast<off_t>(size);
    ok = pwrite(fd, record, size, end) == static_cast<ssize_t>(size);
  }
  int error_number = errno;
  if (fd >= 0 && close(fd) != 0 && ok) {
    ok = false;
    error_number = errno;
  }
  if (!ok) error = std::strerror(error_number);
  return ok;
}

bool write_file(const std::string& path, const std::string& bytes, std::string& error) {
  return write_with_mode(path, bytes, "wb", error);
}

bool append_file(const std::string& path, const std::string& bytes, std::string& error) {
  return write_with_mode(path, bytes, "ab", error);
}

bool replace_file(const std::string& path, const std::string& bytes, std::string& error) {
  std::string temporary = folder_of(path) + "/.kordax-XXXXXX";
  int fd = mkstemp(temporary.data());
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  fchmod(fd, 0644);
  bool ok = write_all(fd, bytes) && fsync(fd) == 0;
  int saved_errno = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    saved_errno = errno;
  }
  if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    saved_errno = errno;
  }
  if (!ok) {
    error = std::strerror(saved_errno);
    unlink(temporary.c_str());
  }
  return ok;
}

bool read_file_prefix(const std::string& path, std::size_t max_bytes, std::string& bytes) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return false;
  bytes.assign(max_bytes, '\0');
  bytes.resize(std::fread(bytes.data(), 1, max_bytes, in));
  bool failed = std::ferror(in) != 0;
  std::fclose(in);
  return !failed;
}
