#!/usr/bin/env bash
# Sets up, builds the 32-bit Windows programs and starts the control panel under
# Wine (on a virtual display when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)"
out=build/windows
echo "Built: $out/shell/TonvexPanel.exe $out/uninstaller/TonvexRemove.exe $out/uninstaller/tailsweep/Tailsweep.exe"
if [ -z "${DISPLAY:-}" ]; then
  export DISPLAY=:98
  Xvfb :98 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  trap 'kill $! 2>/dev/null || true' EXIT
  sleep 1
  echo "No display: running on the virtual display :98"
fi
echo "Starting TonvexPanel.exe $* (until its main window is built, the program starts and ends at once)"
scripts/wine-run.sh "$out/shell/TonvexPanel.exe" "$@"
echo "TonvexPanel.exe ended with code $?"
