#!/usr/bin/env bash
# The real uninstaller under Wine, end to end: the package is laid out in the
# prefix, TonvexRemove.exe starts, Enter presses its default button (real X
# input through xdotool), and once it and Tailsweep have ended the prefix must
# hold nothing of the package (files, shortcuts, registry), everything of the
# other products beside it, and a Tailsweep.exe planted in the all-users
# application-data folder unchanged and unstarted.
#
#   scripts/wine-uninstall-test.sh [WINDOWS_BUILD_DIR]
#
# The layout is one replaceable step: the file named by TONVEX_LAYOUT_SCRIPT
# (default scripts/wine/lay-out-package.sh) defines lay_out_package. A file
# that runs the real installer instead defines it as, for example,
#   lay_out_package() { wine "$BUILD/installer/TonvexSetup.exe" /S; wineserver -w; }
# and the same checks follow (scripts/wine/install-package.sh is that file).
#
# Runs in a copy of the prefix TONVEX_WINEPREFIX (or WINEPREFIX, or the
# project's), on the display DISPLAY (:99).
set -u
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "${1:-$ROOT/build/windows}" && pwd)"
# The test installs and removes things, so it runs in a copy of the prefix
# (TONVEX_WINEPREFIX, else WINEPREFIX, else the project's), made fresh here and
# removed at the end, with a wineserver of its own.
SOURCE_PREFIX="${TONVEX_WINEPREFIX:-${WINEPREFIX:-$HOME/.wine-tonvex}}"
WORK="$(mktemp -d)"
export WINEPREFIX="$WORK/prefix"
trap 'wineserver -k 2>/dev/null; rm -rf "$WORK"' EXIT
cp -a "$SOURCE_PREFIX" "$WINEPREFIX" || { echo "cannot copy the prefix $SOURCE_PREFIX"; exit 1; }
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export DISPLAY="${DISPLAY:-:99}"
export WINEDEBUG=-all

C="$WINEPREFIX/drive_c"
PROGRAM="$C/Program Files (x86)/Tonvex"
WUSER="${USER:-$(id -un)}"
USERDIR="$C/users/$WUSER/AppData/Roaming/Tonvex"
SHORTCUTS="$C/ProgramData/Microsoft/Windows/Start Menu/Programs/Tonvex"
NATIVE_SYSTEM="$C/windows/system32"
PLANTED="$C/ProgramData/Tailsweep.exe"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
reg32() { wine 'C:\windows\syswow64\reg.exe' "$@" >/dev/null 2>&1; }

# The other products' things, which must all stay.
OTHERS=(
  "$C/Program Files (x86)/Other Product/Other.exe"
  "$C/users/$WUSER/AppData/Roaming/Other Product/AudioConfig.cfg"
  "$C/ProgramData/Microsoft/Windows/Start Menu/Programs/Other Product/Other.lnk"
  "$NATIVE_SYSTEM/OtherService.exe"
)
lay_out_others() {
  for path in "${OTHERS[@]}"; do mkdir -p "$(dirname "$path")" && printf 'other' > "$path"; done
  reg32 add 'HKLM\Software\Microsoft\Windows\CurrentVersion\Run' /v OtherProduct /d 'C:\Other\Other.exe' /f
  reg32 add 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\OtherProduct' /v DisplayName /d Other /f
  printf 'planted' > "$PLANTED"
}

# The uninstaller's caption as the layout's language gives it; a layout step may set another.
UNINSTALL_TITLE="7.1 Tonvex Uninstall"
# shellcheck source=wine/lay-out-package.sh
source "${TONVEX_LAYOUT_SCRIPT:-$ROOT/scripts/wine/lay-out-package.sh}"

wineboot -i >/dev/null 2>&1
wineserver -w
lay_out_others
lay_out_package
wineserver -w
[ -f "$PROGRAM/TonvexRemove.exe" ] || { echo "FAIL: the layout step left no TonvexRemove.exe"; exit 1; }
reg32 query 'HKLM\Software\ORV USB DeviceId Group' || fail "the layout step left no USB device-ID group"

# The uninstaller, with its debugger output on Wine's debug channel (each
# OutputDebugStringW call shows as one warning of the "seh" channel).
(cd "$PROGRAM" && WINEDEBUG=-all,warn+seh wine "C:\\Program Files (x86)\\Tonvex\\TonvexRemove.exe" \
  >"$WORK/remove.out" 2>"$WORK/remove.log") &
runner=$!
window=""
for _ in $(seq 1 120); do
  window="$(xdotool search --name "^$UNINSTALL_TITLE \\(V" 2>/dev/null | head -n 1)"
  [ -n "$window" ] && break
  sleep 0.5
done
if [ -z "$window" ]; then
  fail "the uninstaller's window did not show"
  kill "$runner" 2>/dev/null
else
  echo "window: $(xdotool getwindowname "$window")"
  [ "$(xdotool getwindowname "$window")" = "$UNINSTALL_TITLE (V1.0.0.0)" ] ||
    fail "the caption is not the language's title with the file version"
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  sleep 0.5
  xdotool key --window "$window" Return
fi
wait "$runner"
# Tailsweep waits two seconds, then deletes the uninstaller and its folder.
wineserver -w

# One debugger line a call, in the order the steps write them.
sed -n 's/^[0-9a-f]*:warn:seh:OutputDebugStringA "\(.*\)"$/\1/p' "$WORK/remove.log" > "$WORK/lines"
expected='==> TMainForm::TMainForm\n|==> TMainForm::FormShow\n|==> TMainForm::Uninstall\n|===== Uninstall STEP1 =====\n|===== Uninstall STEP2 =====\n|===== Uninstall STEP3 =====\n|===== Uninstall STEP4 =====\n|===== Uninstall STEP5 =====\n|===== Uninstall STEP6 =====\n|===== Uninstall STEP7 =====\n|==> TMainForm::Execute_Tailsweep\n'
seen="$(grep -E '^(==>|=====)' "$WORK/lines" | paste -sd '|')"
[ "$seen" = "$expected" ] || fail "the debugger lines are not the steps' in order: $seen"
grep -qxF 'Delete FileName = C:\\Program Files (x86)\\Tonvex\\TonvexPanel.exe\n' "$WORK/lines" ||
  fail "no debugger line for the panel's program"

for path in "$PROGRAM" "$USERDIR" "$SHORTCUTS" "$NATIVE_SYSTEM/AudioDeviceService.exe"; do
  [ -e "$path" ] && fail "left behind: $path ($(ls -A "$path" 2>/dev/null | tr '\n' ' '))"
done
for key in 'HKLM\Software\ORV USB DeviceId Group' 'HKLM\Software\ORV HID DeviceId Group' \
           'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\ORV52xxAudioExt'; do
  reg32 query "$key" && fail "registry key left behind: $key"
done
reg32 query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Run' /v TonvexPanel && fail "the Run value is left"

for path in "${OTHERS[@]}"; do [ "$(cat "$path" 2>/dev/null)" = other ] || fail "another product's file is gone: $path"; done
reg32 query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Run' /v OtherProduct || fail "another product's Run value is gone"
reg32 query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\OtherProduct' || fail "another product's Uninstall key is gone"
[ "$(cat "$PLANTED")" = planted ] || fail "the planted Tailsweep.exe was overwritten"
fresh=("$C"/ProgramData/TonvexTailsweep-*/Tailsweep.exe)
[ -f "${fresh[0]}" ] || fail "no Tailsweep.exe in a folder of its own"
cmp -s "${fresh[0]}" "$BUILD/uninstaller/tailsweep/Tailsweep.exe" || fail "the written Tailsweep.exe is not the built one"

if [ "$failures" -ne 0 ]; then
  echo "--- debugger lines"; cat "$WORK/lines"
  echo "--- the uninstaller's Wine log (first lines)"; head -n 40 "$WORK/remove.log"
  echo "0 passed, 1 failed"
  exit 1
fi
echo "1 passed, 0 failed"
