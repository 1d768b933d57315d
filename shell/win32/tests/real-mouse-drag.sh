#!/usr/bin/env bash
# Real mouse input on the running panel under Wine: on a display of its own,
# xdotool moves the X pointer onto the window's background, presses the left
# button, moves in steps and releases; the borderless window must follow the
# pointer by the same distance. The panel runs from the build's install image,
# without a device, in the Wine prefix TONVEX_WINEPREFIX (one
# that no other run shares: its wineserver is ended at the end).
#
#   real-mouse-drag.sh path/to/TonvexPanel.exe path/to/install-image
set -euo pipefail
panel_exe=$1
image_dir=$2
here=$(cd "$(dirname "$0")" && pwd)
: "${TONVEX_WINEPREFIX:?needs a Wine prefix of its own}"
export WINEPREFIX=$TONVEX_WINEPREFIX

work=$(mktemp -d)
xvfb_pid=
panel_pid=
cleanup() {
  [ -n "$panel_pid" ] && kill "$panel_pid" 2>/dev/null
  wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Waits up to a ceiling for a command to succeed; only a broken run reaches it.
await() {
  for _ in $(seq 300); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

# A display of its own, so that no other program's window covers the panel.
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" 2>/dev/null &
xvfb_pid=$!
await grep -q '^[0-9]' "$work/display" || { echo "no display"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"

# The build's install image (its shipped skin and language) beside the program.
cp -r "$image_dir/." "$work/"
cp "$panel_exe" "$work/TonvexPanel.exe"

"$here/../../../scripts/wine-run.sh" "$work/TonvexPanel.exe" >/dev/null 2>&1 &
panel_pid=$!

window=
find_window() {
  window=$(xdotool search --onlyvisible --name '^TonvexPanel$' 2>/dev/null | head -n 1)
  [ -n "$window" ]
}
await find_window || { echo "the panel's window did not appear"; exit 1; }

position() { xdotool getwindowgeometry "$window" | sed -n 's/ *Position: \([0-9-]*\),\([0-9-]*\).*/\1 \2/p'; }
read -r left top < <(position)
echo "window at $left,$top"

# The title bar's background between the logo and the buttons; six moves of
# 10 right and 7 down.
xdotool mousemove $((left + 330)) $((top + 40))
xdotool mousedown 1
for _ in 1 2 3 4 5 6; do
  xdotool mousemove_relative -- 10 7
done
xdotool mouseup 1

moved() {
  read -r now_left now_top < <(position)
  [ "$now_left" -eq $((left + 60)) ] && [ "$now_top" -eq $((top + 42)) ]
}
if ! await moved; then
  read -r now_left now_top < <(position)
  echo "the window stands at $now_left,$now_top; expected $((left + 60)),$((top + 42))"
  exit 1
fi
echo "the window followed the pointer to $((left + 60)),$((top + 42))"
