#!/usr/bin/env bash
# Builds KORDAX II and runs every test twice: in the normal build, and in a build
# with AddressSanitizer and UndefinedBehaviorSanitizer. Warnings are errors here, and
# a missing test library stops the build instead of leaving its tests out.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/dependencies.sh
jobs=$(nproc)
test_options=(-DKORDAX_WERROR=ON -DKORDAX_REQUIRE_TESTS=ON)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${test_options[@]}" >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure --no-tests=error -j"$jobs")

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKORDAX_SANITIZE=ON \
  -DKORDAX_BENCHMARKS=OFF "${test_options[@]}" >/dev/null
cmake --build build-sanitize -j"$jobs"
(cd build-sanitize &&
  ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --output-on-failure --no-tests=error -j"$jobs")
