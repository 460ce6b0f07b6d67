#!/usr/bin/env bash
# Builds KORDAX II and runs it in the working folder run/, which starts with a copy
# of the sample load (examples/start.up) so that running never changes a tracked file.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/dependencies.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
mkdir -p run
[ -e run/start.up ] || cp examples/start.up run/start.up
cd run
exec ../build/kordax "$@"
