#!/usr/bin/env bash
# Screenshots of the real panel under Wine with each shipped skin (and a
# language), for docs/: scripts/skin-screenshots.sh [LANGUAGE] [OUTPUT_FOLDER]
# Builds the Windows programs and the install image first; the pictures are
# docs/skin-<skin>.png by default.
set -euo pipefail
cd "$(dirname "$0")/.."
language="${1:-English}"
output="${2:-docs}"
cmake --preset windows >/dev/null
cmake --build --preset windows -j 4 --target tonvex_install_image panel_exit_broadcast >/dev/null
out=build/windows
export WINEPREFIX="${TONVEX_WINEPREFIX:-$HOME/.wine-tonvex}" TONVEX_WINEPREFIX="${TONVEX_WINEPREFIX:-$HOME/.wine-tonvex}"
if [ -z "${DISPLAY:-}" ]; then
  export DISPLAY=:97
  Xvfb :97 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null || true' EXIT
  for _ in $(seq 50); do xdpyinfo -display :97 >/dev/null 2>&1 && break; sleep 0.1; done
fi

image="$out/screenshots/Tonvex"
user="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Tonvex"
mkdir -p "$output" "$user"
for skin in $(ls "$out/image/Skin"); do
  rm -rf "$image" && mkdir -p "$(dirname "$image")" && cp -r "$out/image" "$image"
  printf '[Language]\r\nDefaultLanguage=%s\r\n[Skin]\r\nDefaultSkin=%s\r\n' "$language" "$skin" >"$user/AudioConfig.cfg"
  scripts/wine-run.sh "$image/TonvexPanel.exe" &
  panel=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --name '^TonvexPanel$' | head -1)
  # The window draws once it is idle: wait until two shots agree.
  shot="$output/skin-$skin.png"
  previous=""
  for _ in $(seq 20); do
    sleep 0.5
    import -window "$window" "$shot"
    current=$(md5sum <"$shot")
    [ "$current" = "$previous" ] && break
    previous=$current
  done
  echo "$shot"
  scripts/wine-run.sh "$out/shell/win32/tests/panel_exit_broadcast.exe" || true
  wait $panel || true
done
rm -f "$user/AudioConfig.cfg"
