// --help and --version: the short usage, on one screen, and the version line.
#include "shell/information_options.h"

#include <strings.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
// Answers a call that only asks for information, using texts fixed at compile time.
// information_for looks the first argument up in a small table and hands back the matching text or
// nullptr; print_information writes such a text and turns the result into an exit status. The two
// share no state, so the caller must test for nullptr before printing. The usage is 24 lines long,
// which leaves one row free on a screen of 25.
constexpr const char* usage_text =
    "Usage: kordax [-d | -p | -e]\n"
    "       kordax --help | --version\n"
    "       kordax --table [--csv|--json] [--metric] [MODEL] [FILE | --record N DTA]\n"
    "       kordax --card [--from N] [--to N] [--every N] [--click SIZE]\n"
    "                     [--csv|--json] [--metric] [MODEL] [FILE | --record N DTA]\n"
    "       kordax --true velocity|bc --at RANGE (--come-up ANGLE|--path IN) [MODEL]\n"
    "Ballistic tables for rifle shooters and hand-loaders, full-screen in 80 x 25.\n"
    "  -d -p -e   start on the database, the parameters, or Environ then Load\n"
    "  --help     print this usage and exit; --version prints the version\n"
    "  --table    the load's table on standard output:  kordax --table --csv > t.csv\n"
    "  --card     its range card, 100 to 1000 every 100:  kordax --card | lp\n"
    "  --from --to --every N  the card's ranges:  kordax --card --to 600 --every 50\n"
    "  --click    one click, 0.25moa or 0.1mil (mrad):  kordax --card --click 0.1mil\n"
    "  --csv --json  for spreadsheets and scripts:  kordax --card --json\n"
    "  --metric   m, m/s, J, cm, g, °C, hPa, 0.1mil clicks:  kordax --card --metric\n"
    "  FILE       another start.up; with --record N, load N of a .dta (10 a page)\n"
    "  MODEL      point mass: --drag g1|g7|FILE (mach,cd rows) --bc N --humidity PCT\n"
    "             --twist IN --length IN --latitude DEG --azimuth DEG; or --classic\n"
    "  --true     the velocity or bc giving the come-up or path (in, - low) seen:\n"
    "             kordax --true velocity --at 600 --come-up 3.9mil --drag g7\n"
    "MOA is the true minute of angle, MIL the milliradian; clicks round to nearest.\n"
    "Menu keys: E L P R F O D U H Z B C G A M S I N, F1 or ; help, Q or Esc quit\n"
    "Files here: start.up, *.dta, rifle.dbr, default.log, kordax.prn, rangecard.txt\n"
    "Environment: KORDAX_PRINTER, KORDAX_GRAPHICS (sixel, kitty or text). kordax(1).\n";

// KORDAX_VERSION has to be a string literal: the three pieces are joined by the compiler, and a
// number would not build.
constexpr const char* version_text = "kordax " KORDAX_VERSION "\n";

struct InformationOption {
  const char* name;  // compared without regard to case, like the other options
  // Points at a constant text that lasts for the whole run, so the caller of information_for never
  // frees it.
  const char* text;
};

constexpr InformationOption information_options[] = {
    {"--help", usage_text},
    {"--version", version_text},
};
}  // namespace

const char* information_for(int argc, const char* const* argv) {
  // With no argument argv[1] is the null pointer that ends argv, which strcasecmp must not be
  // given.
  if (argc < 2) return nullptr;
  for (const InformationOption& option : information_options) {
    // The whole first argument has to match: "--HELP" finds the usage, while "--help=x", or
    // "--help" placed second, gives nullptr.
    if (strcasecmp(argv[1], option.name) == 0) return option.text;
  }
  return nullptr;
}

int print_information(const char* text) {
  // A good result here may only mean that the text reached stdio's buffer, so it does not settle
  // the matter.
  bool written = std::fputs(text, stdout) >= 0;
  // The flush brings out errors such as a full disk. It stands left of && so that it runs even
  // when fputs has failed, and an earlier failure still keeps written false.
  written = std::fflush(stdout) == 0 && written;
  if (written) return 0;
  std::fprintf(stderr, "kordax: cannot write to standard output: %s\n", std::strerror(errno));
  return 1;
}
