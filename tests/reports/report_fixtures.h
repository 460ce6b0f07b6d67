// Expected report bytes for the sample load, kept as files beside the tests.
#pragma once

#include <string>

#include "support/test_folder.h"

inline std::string report_fixture(const std::string& name) {
  return read_whole_file(std::string(KORDAX_SOURCE_DIR) + "/tests/reports/fixtures/" + name);
}
