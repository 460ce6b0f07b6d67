// Whole-file reads and atomic whole-file replacement.
#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
std::string folder_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

bool write_all(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}
}  // namespace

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
