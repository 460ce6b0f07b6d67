// The shared start of the end-to-end tests.
#include "e2e/sample_load_run.h"

#include <cctype>

bool shows(PtyTerminal& terminal, int row, const std::string& text) {
  // The row is looked at again as output arrives; false once the default 10 seconds pass without
  // the text.
  return terminal.wait_until([&] { return row_holds(terminal, row, text); });
}

bool shows_title(PtyTerminal& terminal) {
  return shows(terminal, 11, "VERSION  " KORDAX_VERSION);
}

bool shows_main_table(PtyTerminal& terminal) {
  // Heading and menu must both be there, so a half-drawn screen does not count.
  return terminal.wait_until(
      [&] { return row_holds(terminal, 7, "RANGE    VELOC") && row_holds(terminal, 22, "Quit"); });
}

bool reach_main_table(PtyTerminal& terminal) {
  // The key waits for the title, so it is not sent before the program shows it.
  if (!shows_title(terminal)) return false;
  terminal.send("x");  // ends the title at once and does nothing else
  return shows_main_table(terminal);
}

bool type_key_by_key(PtyTerminal& terminal, const std::string& text) {
  for (char c : text) {
    if (!terminal.press(std::string(1, c))) return false;
  }
  return true;
}

// "G7, 0.243" becomes "G70243"; names differing only in punctuation come out equal, and GoogleTest
// refuses duplicates.
std::string test_name_of(const char* name) {
  std::string letters;
  for (const char* c = name; *c != '\0'; ++c) {
    // The cast keeps bytes above 127 from reaching isalnum as negative values, which is undefined.
    if (std::isalnum(static_cast<unsigned char>(*c))) letters += *c;
  }
  return letters;
}

SampleLoadRun::SampleLoadRun() {
  copy_file(source_file("examples/start.up"), folder.file("start.up"));
  // Read before the program starts, so a test can compare what is saved later.
  sample_load = file_bytes(folder.file("start.up"));
}

void SampleLoadRun::start(const std::vector<std::string>& environment) {
  terminal.start({folder.path(), {}, environment});
}

bool SampleLoadRun::start_at_main_table(const std::vector<std::string>& environment) {
  start(environment);
  return reaches_main_table();
}
