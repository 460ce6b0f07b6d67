// Fuzz target: rifle.dbr of any bytes, searched for the working load's cartridge
// (the first record's when the first byte is odd), viewed, printed and added to.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/load_state.h"
#include "fuzz_program.h"
#include "loads/rifle_file.h"
#include "screen/keys.h"
#include "support/screen_rules.h"

namespace {
// The sample load with the cartridge text of the file's first record.
std::string startup_for(const std::string& rifles) {
  // This copy goes back unchanged for an empty file or an even first byte; otherwise only its
  // cartridge field differs.
  std::string startup = sample_startup();
  if (rifles.empty() || (rifles[0] & 1) == 0) return startup;
  LoadImage image;
  // The text is copied into a LoadImage so that the field can be set by name. The copy needs
  // sample_startup to give at least load_image_size bytes.
  std::memcpy(&image, startup.data(), load_image_size);
  // A file shorter than the field gives what it has. Through c_str the cartridge ends at its first
  // NUL byte.
  std::string cartridge = rifles.substr(0, sizeof image.cartridge);
  set_field_text(image.cartridge, sizeof image.cartridge, cartridge.c_str());
  return {reinterpret_cast<const char*>(&image), load_image_size};
}

// Gives an empty string when each text has its NUL within its own slot. The record must hold at
// least sizeof(RifleRecord) bytes.
std::string added_record_breach(const std::string& record) {
  const RifleRecord* added = reinterpret_cast<const RifleRecord*>(record.data());
  const std::pair<const char*, std::size_t> texts[] = {
      {added->cartridge, sizeof added->cartridge},
      {added->rifle_maker, sizeof added->rifle_maker},
      {added->rifle_model, sizeof added->rifle_model},
      {added->scope_maker, sizeof added->scope_maker},
      {added->scope_model, sizeof added->scope_model},
      {added->barrel_length, sizeof added->barrel_length},
      {added->serial_number, sizeof added->serial_number},
      {added->comments[0], sizeof added->comments[0]},
      {added->comments[1], sizeof added->comments[1]},
      {added->comments[2], sizeof added->comments[2]},
      {added->comments[3], sizeof added->comments[3]},
      {added->comments[4], sizeof added->comments[4]},
  };
  for (const auto& [text, bytes] : texts) {
    if (std::memchr(text, '\0', bytes) == nullptr) return "an added rifle text runs past its slot";
  }
  return "";
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Display& display = fuzz_display();
  start_fuzz_run(display, {reinterpret_cast<const char*>(data), size});
  std::string rifles = with_capital_n({reinterpret_cast<const char*>(data), size});
  // The cartridge is taken from the bytes after with_capital_n, the same ones that go into
  // rifle.dbr.
  put_file("start.up", startup_for(rifles));
  put_file("rifle.dbr", rifles);
  std::vector<FuzzKey> keys = {key(' '), key('i'), key('p'), key('i'), key('y')};
  // Twelve enters, as many as the texts checked in added_record_breach.
  for (int field = 0; field < 12; ++field) keys.push_back({keys::enter});
  keys.push_back(key('q'));
  run_program_with_keys(display, {}, keys);
  std::string printed = file_bytes("printer.prn");
  require(display, report_text_breach(printed, "the printed rifle"));
  std::string written = file_bytes("rifle.dbr");
  if (written != rifles) {
    // Whole records are checked first, because the next line finds the added record by counting
    // one record back from the end.
    require(display, whole_records_breach("rifle.dbr", sizeof(RifleRecord)));
    require(display, added_record_breach(written.substr(written.size() - sizeof(RifleRecord))));
  }
  return 0;
}
