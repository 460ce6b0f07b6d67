#!/usr/bin/env bash
# Builds KORDAX II and runs every test twice: in the normal build, and in a build
# with AddressSanitizer and UndefinedBehaviorSanitizer. Warnings are errors here, and
# a missing test library stops the build instead of leaving its tests out. Then, when
# clang is there, each fuzz target runs over its seed corpus and FUZZ_SECONDS (20) more.
set -euo pipefail
cd "$(dirname "$0")/.."

# The last line says what passed, or which step failed and what had passed before it.
step="the Debian packages (scripts/dependencies.sh)"
passed=()
summary() {
  local status=$? list
  list=$(printf '%s, ' "${passed[@]}")
  list=${list%, }
  if [ $status -eq 0 ]; then
    echo "test.sh: PASSED: $list"
  else
    echo "test.sh: FAILED: $step (passed before it: ${list:-nothing})"
  fi
}
trap summary EXIT

scripts/dependencies.sh
jobs=$(nproc)
test_options=(-DKORDAX_WERROR=ON -DKORDAX_REQUIRE_TESTS=ON)

step="the normal build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${test_options[@]}" >/dev/null
cmake --build build -j"$jobs"
step="the normal build's tests"
(cd build && ctest --output-on-failure --no-tests=error -j"$jobs")
passed+=("the normal build and its tests")

step="the sanitizer build"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKORDAX_SANITIZE=ON \
  -DKORDAX_BENCHMARKS=OFF "${test_options[@]}" >/dev/null
cmake --build build-sanitize -j"$jobs"
step="the sanitizer build's tests"
(cd build-sanitize &&
  ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --output-on-failure --no-tests=error -j"$jobs")
passed+=("the sanitizer build and its tests")

if ! command -v clang++ >/dev/null; then
  passed+=("fuzz targets not run (no clang++)")
  exit 0
fi
step="the fuzz build"
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DKORDAX_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORDAX_BENCHMARKS=OFF -DKORDAX_WERROR=ON >/dev/null
cmake --build build-fuzz -j"$jobs"
step="the fuzz targets (scripts/fuzz.sh)"
scripts/fuzz.sh "${FUZZ_SECONDS:-20}"
passed+=("$(find fuzz/corpus -mindepth 1 -maxdepth 1 -type d | wc -l) fuzz targets")
