#!/bin/sh
# Every include of the program runs down its layers and only the terminal layer
# includes curses; each offending include is listed and fails the test. No sources
# include each other in a loop of any length (a source is a header with its .cpp);
# each loop is listed once.
# The layers and what each may include besides itself (the CMake layers link the same):
#   text, engine, system (file services and printer device): nothing
#   screen: text system            terminal (the platform folder): screen text system
#   reports, loads: engine text screen system
#   calculators: loads engine text screen
#   shell: calculators reports loads engine text screen system
# Usage: check_includes.sh SOURCE_DIR
set -eu
cd "$1/src"
offending=$(grep -rn -e '#include "' -e '#include <n\{0,1\}curses' . | awk '
  function layer_of(path,    folder) {
    folder = path; sub(/\/.*/, "", folder)
    return folder == "platform" ? "terminal" : folder
  }
  BEGIN {
    may["screen"] = " text system "
    may["terminal"] = " screen text system "
    may["reports"] = may["loads"] = " engine text screen system "
    may["calculators"] = " loads engine text screen "
    may["shell"] = " calculators reports loads engine text screen system "
    split("text engine system", ground, " ")
    for (i in ground) may[ground[i]] = " "
  }
  {
    file = $0; sub(/^\.\//, "", file); sub(/:.*/, "", file)
    if (file !~ /\//) next
    from = layer_of(file)
    if (!(from in may)) next
    if ($0 ~ /#include <n?curses/) {
      if (from != "terminal") print
      next
    }
    target = $0; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
    if (target !~ /\//) next
    to = layer_of(target)
    if (to != from && index(may[from], " " to " ") == 0) print
  }')
if [ -n "$offending" ]; then
  echo "Includes that run up the layers or take curses outside the terminal layer:"
  echo "$offending"
  exit 1
fi
# Each include as an edge between sources; a depth-first walk finds the loops, each
# written from its first source in name order.
loops=$(grep -rn '#include "' . | awk '
  function print_loop(from, count,    k, first, loop) {
    first = from
    for (k = from; k <= depth; ++k) if (path[k] < path[first]) first = k
    loop = path[first]
    for (k = 1; k <= count; ++k) loop = loop " -> " path[from + (first - from + k) % count]
    print loop
  }
  function walk(node,    i, next_node, k) {
    state[node] = 1
    path[++depth] = node
    for (i = 1; i <= edge_count[node]; ++i) {
      next_node = edge[node, i]
      if (state[next_node] == 1) {
        for (k = depth; path[k] != next_node; --k) {}
        print_loop(k, depth - k + 1)
      } else if (state[next_node] == 0) {
        walk(next_node)
      }
    }
    --depth
    state[node] = 2
  }
  {
    from = $0; sub(/^\.\//, "", from); sub(/:.*/, "", from); sub(/\.(h|cpp)$/, "", from)
    to = $0; sub(/^[^"]*"/, "", to); sub(/".*/, "", to); sub(/\.h$/, "", to)
    if (from == to || (from, to) in seen) next
    seen[from, to] = 1
    edge[from, ++edge_count[from]] = to
    nodes[from] = nodes[to] = 1
  }
  END {
    for (node in nodes) if (!state[node]) walk(node)
  }' | sort -u)
if [ -n "$loops" ]; then
  echo "Sources that include each other in a loop:"
  echo "$loops"
  exit 1
fi
