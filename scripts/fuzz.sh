#!/usr/bin/env bash
# Long fuzzing runs, outside CI: builds the fuzzers of the sanitizer preset and
# runs each for SECONDS, in turn or JOBS at a time.
#
#   scripts/fuzz.sh SECONDS [JOBS] [NAME...]
#
# Each fuzzer keeps its corpus in .fuzz/corpus/NAME/ (git ignores .fuzz/), so a
# later run goes on from what an earlier one found; it starts from the seeds in
# fuzz/**/seeds/NAME/, which it only reads. Inputs that crash, leak, hang or ask
# for too much memory land in .fuzz/findings/NAME/, each run's output in
# .fuzz/logs/NAME.log. The bounded runs of the test command (CTest label "fuzz")
# are separate and stay short.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

usage() { echo "usage: scripts/fuzz.sh SECONDS [JOBS] [NAME...]" >&2; exit 2; }
[ $# -ge 1 ] || usage
seconds=$1; shift
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || usage
jobs=1
if [ $# -ge 1 ] && [[ "$1" =~ ^[0-9]+$ ]]; then jobs=$1; shift; fi
[ "$jobs" -ge 1 ] || usage
wanted=("$@")

scripts/setup.sh
cmake --preset host-asan >/dev/null
list=build/host-asan/fuzzers.txt
[ -s "$list" ] || { echo "fuzz: no fuzzers in $list (the sanitizer preset builds them with clang)" >&2; exit 1; }

names=()
declare -A program seeds
while IFS=$'\t' read -r name exe seed; do
  [ -n "$name" ] || continue
  if [ ${#wanted[@]} -gt 0 ] && [[ ! " ${wanted[*]} " == *" $name "* ]]; then continue; fi
  names+=("$name")
  program[$name]=$exe
  seeds[$name]=$seed
done <"$list"
[ ${#names[@]} -gt 0 ] || { echo "fuzz: none of ${wanted[*]} is a fuzzer; see $list" >&2; exit 2; }

cmake --build --preset host-asan -j "$(nproc)" --target "${names[@]}"

mkdir -p .fuzz/logs
fuzz_one() {  # fuzz_one NAME: one long run; its exit code says whether it found something
  local name=$1
  mkdir -p ".fuzz/corpus/$name" ".fuzz/findings/$name"
  # The same limits as the bounded runs, so what they report here they report there.
  "${program[$name]}" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$root/.fuzz/findings/$name/" \
    "$root/.fuzz/corpus/$name" "${seeds[$name]}" >".fuzz/logs/$name.log" 2>&1
}

declare -A pid_of
failed=()
finish() {  # finish NAME PID: waits for a run and reports it
  local name=$1 status=0
  wait "$2" || status=$?
  local stats
  stats=$(grep -E '^#[0-9]+' ".fuzz/logs/$name.log" | tail -n 1 | grep -oE 'cov: [0-9]+|corp: [0-9]+/[0-9]+[a-zA-Z]*' | tr '\n' ' ' || true)
  if [ "$status" -eq 0 ]; then
    echo "fuzz: $name: nothing found; $stats"
  else
    failed+=("$name")
    echo "fuzz: $name: FOUND A FAULT (exit $status); $stats; see .fuzz/logs/$name.log and .fuzz/findings/$name/"
  fi
}

running=()
for name in "${names[@]}"; do
  if [ ${#running[@]} -ge "$jobs" ]; then
    finish "${running[0]}" "${pid_of[${running[0]}]}"
    running=("${running[@]:1}")
  fi
  echo "fuzz: $name for ${seconds}s"
  fuzz_one "$name" &
  pid_of[$name]=$!
  running+=("$name")
done
for name in "${running[@]}"; do finish "$name" "${pid_of[$name]}"; done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: faults found by ${failed[*]}"
  exit 1
fi
echo "fuzz: ${#names[@]} fuzzers ran ${seconds}s each and found nothing"
