// Wordings of the request to enlarge the window, from the fullest to the shortest.
#include "platform/enlarge_request.h"

#include "text/number_format.h"

namespace {
const char* const wordings[] = {
    "Please enlarge the window to 80 x 25 for KORDAX II (it is %d x %d).",
    "Please enlarge the window to 80 x 25 (it is %d x %d).",
    "Enlarge the window to 80 x 25 (it is %d x %d).",
    "Enlarge to 80 x 25 (now %d x %d)",
    "Need 80 x 25 (now %d x %d)",
    "Need 80 x 25",
    "80x25",
};
}  // namespace

std::string enlarge_request(int columns, int rows) {
  std::string request;
  for (const char* wording : wordings) {
    request = format_text(wording, columns, rows);
    if (static_cast<int>(request.size()) <= columns) return request;
  }
  return request.substr(0, columns > 0 ? static_cast<std::size_t>(columns) : 0);
}
