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

# --- The install image: what the package's installer leaves beside the program.
image="$out/run-panel/Tonvex"
rm -rf "$image"
mkdir -p "$image/Skin/Plain" "$image/Language/English"
cp "$out/shell/TonvexPanel.exe" "$image/"

byte() { printf "\\x$(printf %02x $(($1 & 255)))"; }
le16() { byte "$1"; byte $(($1 >> 8)); }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16)); }

# bmp FILE WIDTH HEIGHT 0xRRGGBB: a picture of one colour (8 bits, one palette entry).
bmp() {
  local row=$((($2 + 3) / 4 * 4))
  local size=$((row * $3)) offset=$((14 + 40 + 4))
  {
    printf BM; le32 $((offset + size)); le32 0; le32 $offset
    le32 40; le32 "$2"; le32 "$3"; le16 1; le16 8; le32 0; le32 $size; le32 2835; le32 2835; le32 1; le32 0
    le32 "$4"
    head -c $size /dev/zero
  } >"$1"
}

# ico FILE 0xAARRGGBB: a 16 x 16 icon of one colour (32 bits, clear mask).
ico() {
  local pixels=1024 mask=64
  {
    le16 0; le16 1; le16 1
    byte 16; byte 16; byte 0; byte 0; le16 1; le16 32; le32 $((40 + pixels + mask)); le32 22
    le32 40; le32 16; le32 32; le16 1; le16 32; le32 0; le32 $((pixels + mask)); le32 0; le32 0; le32 0; le32 0
    for _ in $(seq 256); do le32 "$2"; done
    head -c $mask /dev/zero
  } >"$1"
}

ico "$image/TonvexPanel.ico" 0xFF1E5AA8

# A plain skin, until the product's own skins come: a background and a few
# button pictures. The panel shows them once its skin loader comes; until then
# the window shows its own colour.
skin="$image/Skin/Plain"
bmp "$skin/Back.bmp" 800 500 0x202830
bmp "$skin/Button.bmp" 24 24 0x506070
bmp "$skin/ButtonDown.bmp" 24 24 0x8090A0
bmp "$skin/Tab.bmp" 120 28 0x304050
bmp "$skin/TabDown.bmp" 120 28 0x5080B0
printf '%s\r\n' \
  '[Main]' 'MainFormImage=Back.bmp,0,0,800,500' \
  'CloseImageUp=Button.bmp,766,10' 'CloseImageDown=ButtonDown.bmp,766,10' \
  'MinimizeImageUp=Button.bmp,736,10' 'MinimizeImageDown=ButtonDown.bmp,736,10' \
  'PageEQUpImage=Tab.bmp,20,60' 'PageEQDownImage=TabDown.bmp,20,60' 'BevelLine=0' \
  '[EQ]' 'EQSlider=150,206' '[Mic]' 'MicSlider=150,206' 'MicProgressLength=300' \
  '[Virtual7ch1]' 'VirtualCenter=400,290,120' >"$skin/SkinSetting.ini"
printf '%s\r\n' \
  '[Main]' 'LabelPageEQ=EQ,,,,,40,66' 'LabelActive=Device Active,,,,,600,470' \
  'LabelUnDriver=Driver Missing,,,,,600,470' 'LabelUnactive=Device Unactive,,,,,600,470' \
  'LabelWarning=Please connect the device.' >"$image/Language/English/Language.ini"

# The program folder's configuration, with the catalogue of the default chip
# made by the catalogue tool.
catalogue=$(scripts/wine-run.sh "$out/tools/catalogue/TonvexCatalogue.exe" 'USB\VID_3A7C&PID_0152&REV_XXXX&MI_00' | tr -d '\r')
{
  printf '%s\r\n' \
    '[Install]' 'InstallAppTitle=Tonvex Audio Panel' 'InstallIconFileName=TonvexPanel.ico' \
    'InstallFolderName=Tonvex' 'APPFileName=TonvexPanel.exe' \
    '[Language]' 'LanguageFolderName=Language' '[MultiLanguageFolderMap]' 'English=English' \
    '[Skin]' 'SkinFolderName=Skin' 'RegionCut=0' \
    '[TrayIconHint]' 'HintName=Tonvex Audio Panel' '[Version]' 'OldVersion=0'
  printf '%s\r\n' "$catalogue"
} >"$image/AudioConfig.cfg"
echo "Install image: $image (a plain skin and an English language of this script's own)"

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
