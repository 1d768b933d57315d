#!/usr/bin/env bash
# Installs what the build and the tests need, by Debian package name, when missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  clang libclang-rt-14-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev libinih-dev
  nettle-dev libstb-dev openssl
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix mingw-w64-i686-dev binutils-mingw-w64-i686
  wine wine64 wine32:i386
  xvfb xauth x11-apps x11-utils imagemagick xdotool
  librsvg2-bin icoutils
  nsis
)

# Installed for real: a removed package whose settings stay is still known to dpkg.
installed() { [[ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" == *" installed" ]]; }

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "setup: run this as root, or install sudo, to install ${missing[*]}" >&2; exit 1; }
    sudo_cmd="sudo"
  fi
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo_cmd dpkg --add-architecture i386
  fi
  $sudo_cmd apt-get update -q
  # Through env: sudo drops the caller's variables, and a question would stop the run.
  $sudo_cmd env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
fi

# Wine's prefix: a 64-bit Windows that runs the 32-bit programs. The first start
# takes a while on a fresh machine.
export WINEPREFIX="${TONVEX_WINEPREFIX:-$HOME/.wine-tonvex}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "setup: creating the Wine prefix $WINEPREFIX"
  timeout 600 wineboot -i >/dev/null 2>&1 || true
  timeout 120 wineserver -w || true
fi
