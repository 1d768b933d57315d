#!/usr/bin/env bash
# Runs a Windows program under Wine (32-bit programs in a 64-bit prefix, as on a
# 64-bit Windows), in the project's own prefix, with the exit code passed on.
set -u
export WINEPREFIX="${TONVEX_WINEPREFIX:-$HOME/.wine-tonvex}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export DISPLAY="${DISPLAY:-:99}"
exec wine "$@"
