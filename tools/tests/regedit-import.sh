#!/usr/bin/env bash
# Imports the catalogue tool's .reg files with Wine's regedit, in both formats and
# with the regedit each key naming is meant for, then reads the groups back with
# the tool (a 32-bit program through the real registry, as the uninstaller reads
# them) and deletes them again.
# usage: regedit-import.sh TonvexCatalogue.exe WORK_FOLDER
set -u
tool=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
run="$here/../../scripts/wine-run.sh"
mkdir -p "$work"
below="TonvexCatalogueTest-$$"
failed=0

# The Debian wrapper starts the 32-bit loader, so plain "regedit" is the 32-bit one.
regedits=("native:$run regedit")
if [ -x /usr/lib/wine/wine64 ]; then
  regedits+=("32:env WINEPREFIX=${TONVEX_WINEPREFIX:-$HOME/.wine-tonvex} WINEDEBUG=-all /usr/lib/wine/wine64 regedit")
fi

for format in version5 regedit4; do
  for pair in "${regedits[@]}"; do
    view=${pair%%:*}
    regedit=${pair#*:}
    file="$work/groups-$format-$view.reg"
    winfile="Z:$(echo "$file" | tr / '\\')"
    flag=""; [ "$format" = regedit4 ] && flag="--regedit4"
    echo "== $format, --view $view, $regedit"
    "$run" "$tool" 'USB\VID_1234&PID_56XX' 'USB\VID_1234&PID_7700&MI_00' --hid 'HID\VID_1234&PID_56XX&MI_03' \
      --below "$below" --view "$view" $flag --reg "$winfile" >/dev/null || { echo "tool failed"; failed=1; continue; }
    $regedit /S "$winfile" || { echo "regedit failed"; failed=1; }
    out=$("$run" "$tool" --check --below "$below" | tr -d '\r'; exit "${PIPESTATUS[0]}")
    rc=$?
    echo "$out"
    if [ $rc -ne 0 ] || ! grep -q '  USB\\VID_1234&PID_7700&MI_00' <<<"$out" || ! grep -q '  HID\\VID_1234&PID_56XX&MI_03' <<<"$out"; then
      echo "FAILED: the groups are not where the 32-bit uninstaller reads them"
      failed=1
    fi
    "$run" "$tool" --delete --below "$below" >/dev/null
    "$run" "$tool" --check --below "$below" >/dev/null && { echo "FAILED: the groups are still there"; failed=1; }
    "$run" reg delete "HKLM\\SOFTWARE\\$below" /f >/dev/null 2>&1
  done
done
exit $failed
