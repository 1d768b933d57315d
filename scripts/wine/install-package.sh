# The layout step of scripts/wine-uninstall-test.sh done by the real installer:
# TonvexSetup.exe /S lays the package out as it does on a user's machine, with
# the shipped names (the uninstaller's caption comes from the shipped English
# language).
# shellcheck shell=bash
UNINSTALL_TITLE="Tonvex Audio Panel Uninstall"
lay_out_package() {
  wine "$BUILD/installer/TonvexSetup.exe" /S >/dev/null 2>&1
  wineserver -w
}
