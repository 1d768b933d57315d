#!/usr/bin/env bash
# Runs a Windows program under Wine (32-bit programs in a 64-bit prefix, as on a
# 64-bit Windows), in the project's own prefix, with the exit code passed on.
set -u
export WINEPREFIX="${TONVEX_WINEPREFIX:-$HOME/.wine-tonvex}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export DISPLAY="${DISPLAY:-:99}"

# A program that crashes must end with its crash, not wait in Wine's crash dialog
# for a click that never comes: the dialog is switched off once per prefix.
if ! grep -qs '"ShowCrashDialog"=dword:00000000' "$WINEPREFIX/user.reg"; then
  mkdir -p "$WINEPREFIX"
  (
    flock 9
    if ! grep -qs '"ShowCrashDialog"=dword:00000000' "$WINEPREFIX/user.reg"; then
      wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    fi
  ) 9>"$WINEPREFIX/.tonvex-setup.lock"
fi
exec wine "$@"
