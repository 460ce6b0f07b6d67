#!/bin/sh
# Every include of the program runs down its layers, and only the platform layer
# includes curses; each offending include is listed and fails the test.
# Usage: check_includes.sh SOURCE_DIR
set -eu
cd "$1/src"
offending=$(grep -rn -e '#include "' -e '#include <n\{0,1\}curses' . | awk '
  BEGIN {
    split("engine screen platform reports loads calculators shell", order, " ")
    for (i in order) rank[order[i]] = i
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
  }')
if [ -n "$offending" ]; then
  echo "Includes that run up the layers (engine <- screen <- platform <- reports <- loads"
  echo "<- calculators <- shell) or take curses outside the platform layer:"
  echo "$offending"
  exit 1
fi
