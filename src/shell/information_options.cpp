// --help and --version: the short usage and the version line.
#include "shell/information_options.h"

#include <strings.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
constexpr const char* usage_text =
    "Usage: kordax [-d | -p | -e]\n"
    "       kordax --help | --version\n"
    "Ballistic tables for rifle shooters and hand-loaders, full-screen in 80 x 25.\n"
    "Options (only the first argument counts, in either case):\n"
    "  -d         start on the load database screen\n"
    "  -p         start on the initial and calculated parameters\n"
    "  -e         start in the environment editor, then the load editor\n"
    "  --help     print this usage and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "Main menu keys: E L P R F O D U H Z B C G A M S I, F1 or ; help, Q or Esc quit\n"
    "\n"
    "Files, in the current folder:\n"
    "  start.up     the working load: read at start, written at Quit\n"
    "  *.dta        load databases (kordax.dta by default)\n"
    "  rifle.dbr    rifle information records\n"
    "  default.log  the table file, unless you name another\n"
    "  kordax.prn   printed reports when KORDAX_PRINTER is not set\n"
    "\n"
    "Environment:\n"
    "  KORDAX_PRINTER   where reports are printed: a file or device path, or |command\n"
    "  KORDAX_GRAPHICS  how the graph is shown: sixel or text\n"
    "See kordax(1) for more.\n";

constexpr const char* version_text = "kordax " KORDAX_VERSION "\n";

struct InformationOption {
  const char* name;  // compared without regard to case, like the other options
  const char* text;
};

constexpr InformationOption information_options[] = {
    {"--help", usage_text},
    {"--version", version_text},
};
}  // namespace

const char* information_for(int argc, const char* const* argv) {
  if (argc < 2) return nullptr;
  for (const InformationOption& option : information_options) {
    if (strcasecmp(argv[1], option.name) == 0) return option.text;
  }
  return nullptr;
}

int print_information(const char* text) {
  bool written = std::fputs(text, stdout) >= 0;
  written = std::fflush(stdout) == 0 && written;
  if (written) return 0;
  std::fprintf(stderr, "kordax: cannot write to standard output: %s\n", std::strerror(errno));
  return 1;
}
