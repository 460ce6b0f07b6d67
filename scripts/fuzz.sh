#!/usr/bin/env bash
# Runs every fuzz target of build-fuzz: first each file of its seed corpus once, then
# fuzzing for the given seconds (20 by default) from the seeds, all targets at once.
# Findings are left in build-fuzz/findings/<target>/.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
failed=0
pids=()
names=()
for corpus in "$PWD"/fuzz/corpus/*/; do
  name=$(basename "$corpus")
  target=build-fuzz/${name}_fuzz
  work=$PWD/build-fuzz/findings/$name
  rm -rf "$work" && mkdir -p "$work/corpus"
  (
    "$target" -timeout=10 -rss_limit_mb=4096 "$corpus"* >"$work/seeds.log" 2>&1 || exit 1
    "$target" -timeout=10 -rss_limit_mb=4096 -max_total_time="$seconds" \
      -artifact_prefix="$work/" "$work/corpus" "$corpus" >"$work/fuzz.log" 2>&1
  ) &
  pids+=($!)
  names+=("$name")
done
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${names[$i]}: $(grep -a -o 'Done [0-9]* runs' "build-fuzz/findings/${names[$i]}/fuzz.log")"
  else
    failed=1
    log=build-fuzz/findings/${names[$i]}/fuzz.log
    [ -s "$log" ] || log=build-fuzz/findings/${names[$i]}/seeds.log
    echo "fuzz ${names[$i]}: FAILED, see $log"
    grep -a -m1 -A30 "RULE BROKEN\|ERROR:" "$log"
  fi
done
# A seed types this absolute name for the table file: the runs may write only in their
# own folders, so it must not exist.
if [ -e /kfz-probe ]; then
  echo "fuzz: a name typed in a run wrote outside its folders (/kfz-probe)"
  rm -f /kfz-probe
  failed=1
fi
# An interrupted run removes its scratch folder (kordax-fuzz-<pid>-*) before it leaves.
scratch_folder_left() {
  compgen -G "/dev/shm/kordax-fuzz-$1-*" >/dev/null || compgen -G "/tmp/kordax-fuzz-$1-*" >/dev/null
}
work=build-fuzz/findings/interrupted
rm -rf "$work" && mkdir -p "$work/corpus"
build-fuzz/database_record_fuzz -max_total_time=60 "$work/corpus" fuzz/corpus/database_record \
  >"$work/fuzz.log" 2>&1 &
pid=$!
for _ in $(seq 100); do
  if scratch_folder_left $pid && grep -q -a "INITED" "$work/fuzz.log"; then break; fi
  sleep 0.1
done
kill -INT $pid
wait $pid
if ! grep -q -a "run interrupted" "$work/fuzz.log"; then
  echo "fuzz: the run to interrupt was not interrupted, see $work/fuzz.log"
  failed=1
elif scratch_folder_left $pid; then
  echo "fuzz: an interrupted run left its scratch folder"
  failed=1
else
  echo "fuzz interrupted: passed (the run cut short removed its scratch folder)"
fi
exit $failed
