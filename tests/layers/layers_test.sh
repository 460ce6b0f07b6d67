#!/bin/sh
# The layers hold: a source compiled as the engine layer is (with its include folders)
# that includes a header of its own layer builds, one that includes the shell's header
# does not, for the header is not found; and the include check (which the build runs
# too) rejects an upward include, by a relative path as well, curses outside the terminal and loops of two and three sources, and passes a
# tree without them.
# Usage: layers_test.sh SOURCE_DIR COMPILER "ENGINE_INCLUDE_FOLDERS" (separated by ;)
set -u
source_dir=$1
compiler=$2
include_flags=$(printf '%s' "$3" | tr ';' '\n' | sed 's/^/-I/' | tr '\n' ' ')
compile_probe() {
  # shellcheck disable=SC2086
  "$compiler" -std=c++20 -fsyntax-only $include_flags "$source_dir/tests/layers/probes/$1.cpp"
}
failures=0
log=$(mktemp)
trap 'rm -f "$log"' EXIT
fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}

if ! compile_probe engine_reaching_down >"$log" 2>&1; then
  cat "$log"
  fail "an engine source including an engine header does not build"
fi
if compile_probe engine_reaching_up >"$log" 2>&1; then
  fail "an engine source including a shell header builds"
elif ! grep -q 'shell/program_state.h: No such file' "$log"; then
  cat "$log"
  fail "an engine source including a shell header fails for another reason"
fi

# check_tree NAME EXPECTED_STATUS EXPECTED_TEXT FILE:INCLUDE...
check_tree() {
  name=$1 expected=$2 text=$3
  shift 3
  tree=$(mktemp -d)
  for entry in "$@"; do
    file=${entry%%:*}
    mkdir -p "$tree/src/$(dirname "$file")"
    printf '%s\n' "${entry#*:}" >>"$tree/src/$file"
  done
  output=$(sh "$source_dir/tests/layers/check_includes.sh" "$tree" 2>&1)
  status=$?
  rm -rf "$tree"
  if [ "$status" -ne "$expected" ]; then
    fail "$name: status $status, expected $expected: $output"
  elif ! printf '%s\n' "$output" | grep -qF -- "$text"; then
    fail "$name: the check said \"$output\", not \"$text\""
  fi
}

check_tree "a tree running down" 0 "" \
  'shell/a.cpp:#include "calculators/b.h"' 'calculators/b.h:#include "loads/c.h"' \
  'loads/c.h:#include "engine/d.h"' 'engine/d.h:#pragma once' 'screen/e.cpp:#include "text/f.h"' \
  'platform/terminal_x.cpp:#include <curses.h>' 'platform/terminal_x.cpp:#include "system/whole_file.h"'
check_tree "an upward include" 1 'engine/a.cpp:1:#include "screen/b.h"' \
  'engine/a.cpp:#include "screen/b.h"' 'screen/b.h:#pragma once'
check_tree "an upward include by a relative path" 1 'engine/a.cpp:1:#include "../calculators/b.h"' \
  'engine/a.cpp:#include "../calculators/b.h"' 'calculators/b.h:#pragma once'
check_tree "the file services reaching the terminal" 1 'system/whole_file.cpp:1:#include "platform/terminal_screen.h"' \
  'system/whole_file.cpp:#include "platform/terminal_screen.h"'
check_tree "curses outside the terminal" 1 'screen/a.cpp:1:#include <ncurses.h>' \
  'screen/a.cpp:#include <ncurses.h>'
check_tree "two sources in a loop" 1 "loads/a -> loads/b -> loads/a" \
  'loads/a.h:#include "loads/b.h"' 'loads/b.cpp:#include "loads/a.h"'
check_tree "three sources in a loop" 1 "engine/a -> engine/b -> engine/c -> engine/a" \
  'engine/a.h:#include "engine/b.h"' 'engine/b.h:#include "engine/c.h"' \
  'engine/c.cpp:#include "engine/a.h"'
[ "$failures" -eq 0 ]
