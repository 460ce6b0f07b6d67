#!/bin/sh
# Every include of the program runs down its layers, only the platform layer
# includes curses, and above it only platform's file services are used (the terminal
# is reached through the screen layer's console); each offending include is listed
# and fails the test. No two sources include each other (a source is a header with
# its .cpp).
# Usage: check_includes.sh SOURCE_DIR
set -eu
cd "$1/src"
offending=$(grep -rn -e '#include "' -e '#include <n\{0,1\}curses' . | awk '
  BEGIN {
    split("engine screen platform reports loads calculators shell", order, " ")
    for (i in order) rank[order[i]] = i
    file_services["platform/whole_file.h"] = 1
    file_services["platform/file_names.h"] = 1
  }
  {
    file = $0; sub(/^\.\//, "", file); sub(/:.*/, "", file)
    from = file; sub(/\/.*/, "", from)
    if (!(from in rank)) next
    if ($0 ~ /#include <n?curses/) {
      if (from != "platform") print
      next
    }
    target = $0; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
    to = target; sub(/\/.*/, "", to)
    if ((to in rank) && rank[to] > rank[from]) print
    else if (to == "platform" && from != "platform" && !(target in file_services)) print
  }')
if [ -n "$offending" ]; then
  echo "Includes that run up the layers (engine <- screen <- platform <- reports <- loads"
  echo "<- calculators <- shell), take curses outside the platform layer or take more of"
  echo "platform than its file services:"
  echo "$offending"
  exit 1
fi
# Each include as "includer included", both without their extension.
mutual=$(grep -rn '#include "' . | awk '
  {
    from = $0; sub(/^\.\//, "", from); sub(/:.*/, "", from); sub(/\.(h|cpp)$/, "", from)
    to = $0; sub(/^[^"]*"/, "", to); sub(/".*/, "", to); sub(/\.h$/, "", to)
    if (from != to) includes[from " " to] = 1
  }
  END {
    for (pair in includes) {
      split(pair, ends, " ")
      if ((ends[2] " " ends[1]) in includes && ends[1] < ends[2]) print ends[1] " <-> " ends[2]
    }
  }')
if [ -n "$mutual" ]; then
  echo "Sources that include each other:"
  echo "$mutual"
  exit 1
fi
