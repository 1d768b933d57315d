#!/usr/bin/env bash
# Sets up and runs every test: host (gcc), host with sanitizers and fuzzers
# (clang), the tests that use threads under the thread sanitizer (clang), and
# the Windows build under Wine (32-bit) with a virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/setup.sh

jobs=$(nproc)
failed=()

passed_total=0
failed_total=0
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

run() {  # run NAME COMMAND...: runs a stage, remembers a failure, goes on
  local name=$1; shift
  echo "=== $name"
  local log="$logs/stage.log"
  if ! "$@" 2>&1 | tee "$log"; then failed+=("$name"); fi
  # CTest's closing line: "N% tests passed, F tests failed out of T".
  local summary
  summary=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1 || true)
  if [ -n "$summary" ]; then
    local f t
    f=$(echo "$summary" | sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/')
    t=$(echo "$summary" | sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\2/')
    passed_total=$((passed_total + t - f))
    failed_total=$((failed_total + f))
  fi
}

run "host build" bash -c "cmake --preset host >/dev/null && cmake --build --preset host -j $jobs"
run "host tests" ctest --preset host -j "$jobs"

run "host-asan build" bash -c "cmake --preset host-asan >/dev/null && cmake --build --preset host-asan -j $jobs"
run "host-asan tests" ctest --preset host-asan -j "$jobs" -LE fuzz
run "fuzzers" ctest --preset host-asan -j "$jobs" -L fuzz

# The thread sanitizer's build holds only the programs of the tests labelled
# "threads". With no such test yet the stage runs nothing and passes: the preset
# takes "no tests" as success, not as a failure.
run "host-tsan build" bash -c "cmake --preset host-tsan >/dev/null && cmake --build --preset host-tsan -j $jobs"
run "host-tsan tests" ctest --preset host-tsan -j "$jobs" -L threads

run "windows build" bash -c "cmake --preset windows >/dev/null && cmake --build --preset windows -j $jobs"

# A virtual display for the Windows programs' windows.
export DISPLAY=:99
if ! xdpyinfo -display :99 >/dev/null 2>&1; then
  Xvfb :99 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null || true; wineserver -k 2>/dev/null || true; rm -rf "$logs"' EXIT
  for _ in $(seq 50); do xdpyinfo -display :99 >/dev/null 2>&1 && break; sleep 0.1; done
fi
export WINEPREFIX="${TONVEX_WINEPREFIX:-$HOME/.wine-tonvex}"
# A Windows test that fails under Wine runs once more before it counts: the
# window tests share one X server and Wine's own start-up, whose rare hiccups
# (a program that cannot reach its starting wineserver) are not the programs'.
run "windows tests (Wine)" ctest --preset windows -j 4 --repeat until-pass:2

echo
if [ ${#failed[@]} -gt 0 ]; then
  echo "Failed stages: ${failed[*]}"
  echo "tests: $passed_total passed, $failed_total failed"
  exit 1
fi
echo "All stages passed."
echo "tests: $passed_total passed, $failed_total failed"
