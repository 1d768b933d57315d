#!/usr/bin/env bash
# Sets up, builds the 32-bit Windows programs, lays out an install image of the
# control panel and starts it under Wine (on a virtual display when there is no
# display). It runs until it is closed; arguments go to the panel ("-start"
# starts it hidden in the notification area).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)"
out=build/windows
echo "Built: $out/shell/TonvexPanel.exe $out/uninstaller/TonvexRemove.exe $out/uninstaller/tailsweep/Tailsweep.exe"

# --- The install image the build made (build/windows/image): the programs, the
# skins, the languages, the icon and AudioConfig.cfg with the device catalogue,
# copied to a folder of its own so that the panel's writes stay out of the build.
image="$out/run-panel/Tonvex"
rm -rf "$image"
mkdir -p "$(dirname "$image")"
cp -r "$out/image" "$image"
echo "Install image: $image (from $out/image)"

if [ -z "${DISPLAY:-}" ]; then
  export DISPLAY=:98
  Xvfb :98 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  trap 'kill $! 2>/dev/null || true' EXIT
  for _ in $(seq 50); do xdpyinfo -display :98 >/dev/null 2>&1 && break; sleep 0.1; done
  echo "No display: running on the virtual display :98"
fi

echo "Starting $image/TonvexPanel.exe $* on $DISPLAY"
echo "It runs until it is closed: right-click its window, choose Close in its tray icon's menu,"
echo "or send the uninstaller's exit message: scripts/wine-run.sh $out/shell/win32/tests/panel_exit_broadcast.exe"
set +e
scripts/wine-run.sh "$image/TonvexPanel.exe" "$@"
code=$?
set -e
echo "TonvexPanel.exe ended with code $code"
