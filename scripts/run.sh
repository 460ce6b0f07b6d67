#!/usr/bin/env bash
# Builds KORDAX II and runs it in the working folder run/, which starts with a copy
# of the sample load (examples/start.up) so that running never changes a tracked file.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/dependencies.sh run
# Only the program is built; the test libraries need not be installed, even in a build
# folder that the test command configured.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORDAX_REQUIRE_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target kordax
mkdir -p run
[ -e run/start.up ] || cp examples/start.up run/start.up
cd run
exec ../build/kordax "$@"
