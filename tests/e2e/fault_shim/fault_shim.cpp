// A fault-injection library for the kill tests, loaded into the program with
// LD_PRELOAD. It counts the calls by which the program changes files: creating or
// opening one for writing, writing or copying to a regular file, flushing, cutting, renaming,
// removing, linking and changing modes, and the stream calls that do so. KORDAX_FAULT_LOG names a
// file that gets one line per counted call. At the call numbered KORDAX_KILL_AT the program is
// killed with SIGKILL before the call is made; with KORDAX_KILL_TORN set, a write there first
// writes half of its bytes, as a write cut short by the kill would.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {
// One counter serves the wrappers below, so a call's number is its place among all counted calls,
// whatever their kind. A wrapper first decides whether its call counts, then raises the counter,
// logs the call and compares the number with KORDAX_KILL_AT, and only then hands the call on. A
// change in what is counted, or in how often, shifts the numbers of the calls after it. The
// counter is a plain long without a lock, so the numbers are repeatable only while the program
// makes its calls in a fixed order.
long calls_counted = 0;

// RTLD_NEXT finds the next definition after this library, normally the C library's. Calling the
// function by its plain name here would come back to the wrapper and be counted again.
template <typename Function>
Function real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

using WriteFunction = ssize_t (*)(int, const void*, size_t);
using PwriteFunction = ssize_t (*)(int, const void*, size_t, off_t);

// An unset variable, or one that is not a number, gives 0. Counting starts at 1, so without
// KORDAX_KILL_AT no call ever matches and the library only logs.
long setting(const char* name) {
  const char* value = getenv(name);
  return value != nullptr ? atol(value) : 0;
}

// Uses the real open and write, because the wrappers would count the log's own calls and log them
// in turn without end. The log is opened and closed for each line, so nothing is left in a buffer
// when the program is killed.
void log_call(const char* call, const char* detail) {
  const char* log = getenv("KORDAX_FAULT_LOG");
  if (log == nullptr) return;
  static auto real_open = real<int (*)(const char*, int, ...)>("open");
  static auto real_write = real<WriteFunction>("write");
  int fd = real_open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  char line[600];
  int length = snprintf(line, sizeof line, "%ld %s %s\n", calls_counted, call, detail);
  if (length > 0) {
    // snprintf returns the length the full line would have had, which can exceed the buffer. A
    // longer line is cut to the 599 characters that were stored.
    ssize_t written = real_write(
        fd, line,
        static_cast<size_t>(length) < sizeof line ? static_cast<size_t>(length) : sizeof line - 1);
    static_cast<void>(written);
  }
  close(fd);
}

// Counts the call; true when the program is to die at it.
bool kill_point(const char* call, const char* detail) {
  ++calls_counted;
  log_call(call, detail);
  return calls_counted == setting("KORDAX_KILL_AT");
}

// SIGKILL cannot be caught, so no handler, destructor or flush of stream buffers runs, and the
// files stay as the earlier calls left them.
void die() {
  kill(getpid(), SIGKILL);
}

// Logs before it kills, so the last line of the log names the call that was never made.
void die_at(const char* call, const char* detail) {
  if (kill_point(call, detail)) die();
}

// A descriptor that fstat refuses counts as not regular, as do terminals, pipes and folders.
bool is_regular(int fd) {
  struct stat status;
  return fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

// Opens that can change a file: for writing, creating or emptying it. Opens of a
// terminal or a device do not count.
bool changes_files(const char* path, int flags) {
  // O_TMPFILE is made of several bits, one shared with O_DIRECTORY, so the whole mask has to
  // match. The path then names a folder and would fail the regular-file test below.
  if ((flags & O_TMPFILE) == O_TMPFILE) return true;  // an unnamed file in the folder
  if ((flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) == 0) return false;
  struct stat status;
  // A path that stat cannot find counts too, since the open may be about to create it.
  return stat(path, &status) != 0 || S_ISREG(status.st_mode);
}

// The descriptor's access mode decides, so closing a stream opened only for reading is not
// counted. A null stream gives false.
bool writes_to_a_file(FILE* stream) {
  int fd = stream != nullptr ? fileno(stream) : -1;
  return fd >= 0 && is_regular(fd) && (fcntl(fd, F_GETFL) & O_ACCMODE) != O_RDONLY;
}

// The caller passes a mode only along with flags that can create a file. Without them there is no
// argument to read, and 0 stands in for it.
mode_t mode_argument(int flags, va_list arguments) {
  return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

// Writes the first half, rounded down, with the real function so that it is not counted again: of
// 95 bytes 47 reach the file, and of a single byte none do.
void torn_write(int fd, const void* bytes, size_t count, off_t offset, bool positioned) {
  if (count > 1) {
    ssize_t written = positioned ? real<PwriteFunction>("pwrite")(fd, bytes, count / 2, offset)
                                 : real<WriteFunction>("write")(fd, bytes, count / 2);
    static_cast<void>(written);
  }
  die();
}

// Output to the terminal passes uncounted, so drawing the screen does not shift the numbers of the
// file writes. Returns only if the program is to live on, and the caller then makes the whole
// write.
void before_write(int fd, const void* bytes, size_t count, off_t offset, bool positioned) {
  if (!is_regular(fd)) return;
  char detail[64];
  snprintf(detail, sizeof detail, "%zu bytes", count);
  if (!kill_point(positioned ? "pwrite" : "write", detail)) return;
  if (setting("KORDAX_KILL_TORN") != 0) torn_write(fd, bytes, count, offset, positioned);
  die();
}
}  // namespace

extern "C" {
int open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  mode_t mode = mode_argument(flags, arguments);
  va_end(arguments);
  if (changes_files(path, flags)) die_at("open", path);
  return real<int (*)(const char*, int, ...)>("open")(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  mode_t mode = mode_argument(flags, arguments);
  va_end(arguments);
  // Logged under the same name as open, so the log reads alike whichever of the two the program
  // was built to call.
  if (changes_files(path, flags)) die_at("open", path);
  return real<int (*)(const char*, int, ...)>("open64")(path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  mode_t mode = mode_argument(flags, arguments);
  va_end(arguments);
  if (changes_files(path, flags)) die_at("openat", path);
  return real<int (*)(int, const char*, int, ...)>("openat")(folder, path, flags, mode);
}

// Counted without a look at the path, because creat always creates or empties the file.
int creat(const char* path, mode_t mode) {
  die_at("creat", path);
  return real<int (*)(const char*, mode_t)>("creat")(path, mode);
}

int mkstemp(char* pattern) {
  // The pattern is logged before the real call fills in its last characters, so the log line is
  // the same in every run.
  die_at("mkstemp", pattern);
  return real<int (*)(char*)>("mkstemp")(pattern);
}

int mkostemp(char* pattern, int flags) {
  die_at("mkostemp", pattern);
  return real<int (*)(char*, int)>("mkostemp")(pattern, flags);
}

ssize_t write(int fd, const void* bytes, size_t count) {
  before_write(fd, bytes, count, 0, false);
  return real<WriteFunction>("write")(fd, bytes, count);
}

ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset) {
  before_write(fd, bytes, count, offset, true);
  return real<PwriteFunction>("pwrite")(fd, bytes, count, offset);
}

ssize_t pwrite64(int fd, const void* bytes, size_t count, off_t offset) {
  before_write(fd, bytes, count, offset, true);
  return real<PwriteFunction>("pwrite64")(fd, bytes, count, offset);
}

ssize_t copy_file_range(int from, off64_t* from_offset, int to, off64_t* to_offset, size_t count,
                        unsigned int flags) {
  // Only the target matters, as the source is merely read. KORDAX_KILL_TORN has no effect here:
  // half writes are made for write and pwrite alone.
  if (is_regular(to)) die_at("copy_file_range", "");
  return real<ssize_t (*)(int, off64_t*, int, off64_t*, size_t, unsigned int)>("copy_file_range")(
      from, from_offset, to, to_offset, count, flags);
}

int fsync(int fd) {
  // Whatever is not a regular file is logged as "folder", which tells the flush of a file's
  // contents from that of its folder entry.
  die_at("fsync", is_regular(fd) ? "file" : "folder");
  return real<int (*)(int)>("fsync")(fd);
}

int fdatasync(int fd) {
  die_at("fdatasync", "");
  return real<int (*)(int)>("fdatasync")(fd);
}

int ftruncate(int fd, off_t length) {
  die_at("ftruncate", "");
  return real<int (*)(int, off_t)>("ftruncate")(fd, length);
}

int fchmod(int fd, mode_t mode) {
  die_at("fchmod", "");
  return real<int (*)(int, mode_t)>("fchmod")(fd, mode);
}

int fchown(int fd, uid_t owner, gid_t group) {
  die_at("fchown", "");
  return real<int (*)(int, uid_t, gid_t)>("fchown")(fd, owner, group);
}

int rename(const char* from, const char* to) {
  // The log gets the new name, the one that appears or is replaced when the call succeeds.
  die_at("rename", to);
  return real<int (*)(const char*, const char*)>("rename")(from, to);
}

int renameat(int from_folder, const char* from, int to_folder, const char* to) {
  die_at("renameat", to);
  return real<int (*)(int, const char*, int, const char*)>("renameat")(from_folder, from, to_folder,
                                                                       to);
}

int unlink(const char* path) {
  die_at("unlink", path);
  return real<int (*)(const char*)>("unlink")(path);
}

int unlinkat(int folder, const char* path, int flags) {
  die_at("unlinkat", path);
  return real<int (*)(int, const char*, int)>("unlinkat")(folder, path, flags);
}

int link(const char* from, const char* to) {
  die_at("link", to);
  return real<int (*)(const char*, const char*)>("link")(from, to);
}

int linkat(int from_folder, const char* from, int to_folder, const char* to, int flags) {
  die_at("linkat", to);
  return real<int (*)(int, const char*, int, const char*, int)>("linkat")(from_folder, from,
                                                                          to_folder, to, flags);
}

FILE* fopen(const char* path, const char* mode) {
  // Modes with w, a or + can write: "rb" passes uncounted, while "r+b" counts. O_WRONLY only gets
  // past the flag test, leaving the kind of file to decide.
  if (strpbrk(mode, "wa+") != nullptr && changes_files(path, O_WRONLY)) die_at("fopen", path);
  return real<FILE* (*)(const char*, const char*)>("fopen")(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
  if (strpbrk(mode, "wa+") != nullptr && changes_files(path, O_WRONLY)) die_at("fopen", path);
  return real<FILE* (*)(const char*, const char*)>("fopen64")(path, mode);
}

size_t fwrite(const void* bytes, size_t size, size_t count, FILE* stream) {
  // Counts the call on the stream, not a write to the disk: the bytes may stay in the stream's
  // buffer and are lost if a later call is the fatal one.
  if (writes_to_a_file(stream)) die_at("fwrite", "");
  return real<size_t (*)(const void*, size_t, size_t, FILE*)>("fwrite")(bytes, size, count, stream);
}

int fflush(FILE* stream) {
  if (writes_to_a_file(stream)) die_at("fflush", "");
  return real<int (*)(FILE*)>("fflush")(stream);
}

int fclose(FILE* stream) {
  // Closing writes out what is still buffered, so a kill here loses it. The stream has to be
  // examined first, as it may not be used after the real fclose.
  if (writes_to_a_file(stream)) die_at("fclose", "");
  return real<int (*)(FILE*)>("fclose")(stream);
}
}
