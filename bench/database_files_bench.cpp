// Speed of the file work a user waits on: Delete in a database of a million loads, the
// rifle lookup in a rifle.dbr of a million records, and a file name looked up in a
// folder of 100,000 files. Each works in a scratch folder under TMPDIR (or /tmp),
// on the disk's page cache as a user's folder would be.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "loads/database_file_choice.h"
#include "loads/load_database_file.h"
#include "loads/rifle_file.h"
#include "scratch_folder.h"
#include "system/file_names.h"
#include "system/whole_file.h"

namespace {
constexpr long million = 1000000;

void write_records(const std::string& name, const void* record, std::size_t size, long count) {
  std::string block;
  for (int k = 0; k < 1000; ++k) block.append(static_cast<const char*>(record), size);
  int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  for (long written = 0; written < count; written += 1000) {
    benchmark::DoNotOptimize(write_all(fd, block));
  }
  close(fd);
}

void delete_in_million_record_database(benchmark::State& state) {
  ScratchFolder folder;
  LoadRecord record{};
  std::memcpy(&record.image, ".308 Winchester", 16);
  record.status = 'n';
  write_records("kordax.dta", &record, sizeof record, million);
  for (auto _ : state) {
    DatabaseStamp stamp = read_page("kordax.dta", 0).stamp;
    if (Result<> deleted = delete_record("kordax.dta", 0, 1, stamp); !deleted) {
      state.SkipWithError(deleted.error().c_str());
      break;
    }
  }
}
BENCHMARK(delete_in_million_record_database)->Unit(benchmark::kMillisecond)->UseRealTime();

// The load's rifle is the last record, so the whole file is searched.
void rifle_search_in_million_record_file(benchmark::State& state) {
  ScratchFolder folder;
  RifleRecord other{};
  std::strcpy(other.cartridge, ".30-06 Springfield");
  write_records("rifle.dbr", &other, sizeof other, million - 1);
  RifleRecord wanted{};
  std::strcpy(wanted.cartridge, ".308 Winchester");
  (void)append_rifle(wanted);
  for (auto _ : state) {
    Result<RifleSearch> search = find_rifle(".308 WINCHESTER");
    if (!search || search.value().found != RifleFound::found) {
      state.SkipWithError("the rifle was not found");
      break;
    }
    benchmark::DoNotOptimize(search);
  }
}
BENCHMARK(rifle_search_in_million_record_file)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arguments: 1 when the file is there under its lower-case name, 0 when it is missing.
void file_name_lookup_in_large_folder(benchmark::State& state) {
  ScratchFolder folder;
  for (int k = 0; k < 100000; ++k)
    close(creat(("load" + std::to_string(k) + ".txt").c_str(), 0644));
  if (state.range(0) == 1) close(creat("rifle.dbr", 0644));
  for (auto _ : state) benchmark::DoNotOptimize(find_file_name("rifle.dbr"));
}
BENCHMARK(file_name_lookup_in_large_folder)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The database file choice lists 15 of 100,000 databases in the folder.
void database_file_listing_in_large_folder(benchmark::State& state) {
  ScratchFolder folder;
  for (int k = 0; k < 100000; ++k) close(creat(("db" + std::to_string(k) + ".dta").c_str(), 0644));
  for (auto _ : state) benchmark::DoNotOptimize(listed_database_files(15));
}
BENCHMARK(database_file_listing_in_large_folder)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
