#!/usr/bin/env bash
# Lays out an install image with a plain skin and an English language of its
# own, for as long as the build has no image of the shipped skins and
# languages: the programs, the icon, the program folder's AudioConfig.cfg with
# the device-ID catalogue, Skin/Plain, Language/English, and beside the image
# the catalogue's registry groups as a .reg file.
#
#   interim-image.sh OUT PANEL.exe REMOVE.exe CATALOGUE-COMMAND USB-PATTERN... -- HID-PATTERN...
# OUT/image/ receives the image, OUT/catalogue.reg the groups. The catalogue
# command is one word or a quoted command line (an emulator and the tool).
set -euo pipefail
out=$1 panel=$2 remove=$3 catalogue=$4
shift 4
usb=() hid=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do usb+=("$1"); shift; done
[ $# -gt 0 ] && shift
for p in "$@"; do hid+=(--hid "$p"); done

image="$out/image"
rm -rf "$image"
mkdir -p "$image/Skin/Plain" "$image/Language/English"
cp "$panel" "$image/TonvexPanel.exe"
cp "$remove" "$image/TonvexRemove.exe"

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

# The catalogue: the section for AudioConfig.cfg on standard output, the
# groups for a 32-bit regedit (the installer is one) in the file.
# shellcheck disable=SC2086
entries=$($catalogue "${usb[@]}" "${hid[@]}" --reg "$(winepath -w "$out/catalogue.reg" 2>/dev/null || echo "$out/catalogue.reg")" \
  --view native | tr -d '\r')
{
  printf '%s\r\n' \
    '[Install]' 'InstallAppTitle=Tonvex Audio Panel' 'InstallIconFileName=TonvexPanel.ico' \
    'InstallFolderName=Tonvex' 'ShortcutFolderName=Tonvex Audio' 'AppShortcutName=Tonvex Audio Panel' \
    'APPFileName=TonvexPanel' 'UserManualShortcutName=Tonvex Audio Manual' \
    '[Uninstall]' 'UninstallAppTitle=Tonvex Audio Uninstall' 'UninstallIconFileName=TonvexPanel.ico' \
    'UninstallShortcutName=Uninstall Tonvex Audio' 'Publisher=Tonvex' \
    'UninstallDisplayName=Tonvex Audio Panel' 'UninstallFileName=TonvexRemove' \
    '[Language]' 'LanguageFolderName=Language' '[MultiLanguageFolderMap]' 'English=English' \
    '[Skin]' 'SkinFolderName=Skin' 'RegionCut=0' \
    '[TrayIconHint]' 'HintName=Tonvex Audio Panel' '[Version]' 'OldVersion=0'
  printf '%s\r\n' "$entries"
} >"$image/AudioConfig.cfg"
