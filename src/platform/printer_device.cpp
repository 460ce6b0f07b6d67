// The printer destination named by KORDAX_PRINTER: a file or device appended to,
// or "|command" handed each report on its standard input.
#include "platform/printer_device.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {
constexpr uint8_t ready_status = 0x90;      // not busy, selected
constexpr uint8_t not_ready_status = 0x09;  // error and time-out

std::string destination() {
  const char* setting = std::getenv("KORDAX_PRINTER");
  return setting != nullptr && setting[0] != '\0' ? setting : "kordax.prn";
}

bool is_command(const std::string& d) {
  return d[0] == '|';
}

std::string command_name(const std::string& d) {
  std::size_t start = d.find_first_not_of(" \t", 1);
  if (start == std::string::npos) return {};
  std::size_t end = d.find_first_of(" \t", start);
  return d.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool command_exists(const std::string& name) {
  if (name.empty()) return false;
  if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    std::string candidate = folder.empty() ? std::string(".") : folder;
    candidate.append("/").append(name);
    if (access(candidate.c_str(), X_OK) == 0) return true;
  }
  return false;
}

std::string folder_of(const std::string& file) {
  std::size_t slash = file.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : file.substr(0, slash);
}

bool file_writable(const std::string& file) {
  if (access(file.c_str(), F_OK) == 0) return access(file.c_str(), W_OK) == 0;
  return access(folder_of(file).c_str(), W_OK) == 0;
}
}  // namespace

uint8_t printer_status() {
  std::string d = destination();
  bool ready = is_command(d) ? command_exists(command_name(d)) : file_writable(d);
  return ready ? ready_status : not_ready_status;
}

bool send_to_printer(const std::string& report) {
  std::string d = destination();
  // The command is the user's own printer setting; running it is its purpose.
  std::FILE* out = is_command(d) ? popen(d.c_str() + 1, "w") : std::fopen(d.c_str(), "ab");
  if (out == nullptr) return false;
  bool written = std::fwrite(report.data(), 1, report.size(), out) == report.size();
  int closed = is_command(d) ? pclose(out) : std::fclose(out);
  return written && closed == 0;
}
