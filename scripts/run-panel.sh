#!/usr/bin/env bash
# Sets up, builds the 32-bit Windows programs and their installer, installs
# them with "TonvexSetup.exe /S" into the project's Wine prefix (again after
# every rebuild) and starts the installed control panel with the demo device
# (on a virtual display when there is none). It runs until the panel is
# closed. Arguments go to the panel after /demo ("-start" starts it hidden in
# the notification area); TONVEX_DEMO_LOG=FILE logs what the panel sends to
# the demo device.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export WINEPREFIX="${TONVEX_WINEPREFIX:-$HOME/.wine-tonvex}" TONVEX_WINEPREFIX="${TONVEX_WINEPREFIX:-$HOME/.wine-tonvex}"
export WINEDEBUG="${WINEDEBUG:--all}"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)"
out=build/windows
setup="$out/installer/TonvexSetup.exe"
echo "Built: $out/shell/TonvexPanel.exe $out/uninstaller/TonvexRemove.exe, installer $setup"

if [ -z "${DISPLAY:-}" ]; then
  display_file=$(mktemp)
  exec 3>"$display_file"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null || true; rm -f "$display_file"' EXIT
  for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n 1 "$display_file")"
  virtual=1
fi

# The installer closes a running panel itself; it installs again whenever the
# build made a new one.
stamp="$WINEPREFIX/.tonvex-installed"
if [ ! -f "$stamp" ] || [ "$setup" -nt "$stamp" ]; then
  echo "Installing: $setup /S into $WINEPREFIX"
  scripts/wine-run.sh "$setup" /S
  wineserver -w
  touch "$stamp"
fi
# The image's configuration is UTF-16 with its mark.
config=$(iconv -f UTF-16 -t UTF-8 "$out/image/AudioConfig.cfg" 2>/dev/null || cat "$out/image/AudioConfig.cfg")
folder=$(tr -d '\r' <<<"$config" | sed -n 's/^InstallFolderName=//p' | head -n 1)
app=$(tr -d '\r' <<<"$config" | sed -n 's/^APPFileName=//p' | head -n 1)
panel="C:\\Program Files (x86)\\$folder\\${app%.exe}.exe"

echo "Starting $panel /demo $* on $DISPLAY"
if [ -n "${virtual:-}" ]; then
  echo "There was no display: the panel runs on the virtual display $DISPLAY."
  echo "  To look at it: DISPLAY=$DISPLAY import -window root shot.png  (a screenshot)"
  if command -v x11vnc >/dev/null; then
    echo "  or watch it:   x11vnc -display $DISPLAY -localhost -once, then a VNC viewer on localhost:5900"
  fi
fi
echo "It runs until it is closed: Close in its tray icon's menu, a right-click on its window,"
echo "or the uninstaller's exit message. The tray menu's last item unplugs the demo device and plugs it in again."
set +e
scripts/wine-run.sh "$panel" /demo "$@"
code=$?
set -e
echo "TonvexPanel.exe ended with code $code"
