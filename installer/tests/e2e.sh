#!/usr/bin/env bash
# The whole path under Wine, on a display of its own: TonvexSetup.exe /S into a
# fresh copy of the prepared prefix, the installed layout, the installed panel
# started with /demo, a screenshot, real mouse input on the equalizer, the
# pages (the level meter moving, a speaker dragged), a profile saved through
# the save dialog, the About window, a second start that ends at once, the
# device unplugged and plugged in from the tray, a close through the tray menu
# with the shut-down sequence read back from the demo device's log and
# LastProfile.ini loaded by the next start, and an install over a running
# panel, which closes it.
#
#   e2e.sh SETUP.exe CATALOGUE.exe IMAGE-FOLDER OUT-FOLDER
# OUT-FOLDER receives screen.png (the whole display at the start),
# screenshot.png (the panel's window then), the windows of the later steps
# and demo.log. Every wait is a poll with a
# deadline for the event it waits for.
set -euo pipefail
setup=$1 catalogue=$2 image=$3 out=$4
mkdir -p "$out"
rm -f "$out"/*.png "$out/demo.log"

fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "--- $*"; }
# until_ok SECONDS COMMAND...: polls every 0.1 s until the command succeeds.
until_ok() {
  local deadline=$((SECONDS + $1)); shift
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

# --- A display and a prefix of this run's own: mouse and keys go nowhere else.
prepared="${TONVEX_WINEPREFIX:-$HOME/.wine-tonvex}"
[ -f "$prepared/system.reg" ] || fail "no prepared Wine prefix at $prepared (scripts/setup.sh makes it)"
work=$(mktemp -d)
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cp -a "$prepared" "$WINEPREFIX"
rm -f "$WINEPREFIX/.tonvex-setup.lock"
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
cleanup() {
  wineserver -k 2>/dev/null || true  # this run's own prefix only
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
until_ok 10 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"
until_ok 10 xdpyinfo || fail "display $DISPLAY does not answer"

# A text file as UTF-8 lines without their CR, from UTF-16 (with its mark) or 8-bit.
text() {
  if [ "$(head -c 2 "$1" | od -An -tx1 | tr -d ' ')" = fffe ]; then iconv -f UTF-16 -t UTF-8 "$1"; else cat "$1"; fi |
    tr -d '\r'
}
# The names, as the programs read them: the image's configuration.
ini() {  # ini FILE SECTION KEY
  text "$1" | awk -F= -v s="[$2]" -v k="$3" \
    '/^\[/ { inside = ($0 == s) } inside && $1 == k { sub(/^[^=]*=/, ""); print; exit }'
}
cfg() { ini "$image/AudioConfig.cfg" "$@"; }  # cfg SECTION KEY
folder=$(cfg Install InstallFolderName)
shortcuts=$(cfg Install ShortcutFolderName)
app=$(cfg Install APPFileName)
panel_exe=${app%.exe}.exe
remove=$(cfg Uninstall UninstallFileName)
remove_exe=${remove%.exe}.exe
[ -n "$folder" ] && [ -n "$shortcuts" ] && [ -n "$app" ] || fail "the image's AudioConfig.cfg lacks install names"

# --- Install silently.
step "TonvexSetup.exe /S"
timeout 120 wine "$setup" /S || fail "the installer failed"
until_ok 30 test -f "$WINEPREFIX/drive_c/Program Files (x86)/$folder/$panel_exe" || fail "no installed panel"
wineserver -w  # the registry reaches its files

install="$WINEPREFIX/drive_c/Program Files (x86)/$folder"
for file in "$panel_exe" "$remove_exe" AudioConfig.cfg "$(cfg Install InstallIconFileName)"; do
  [ -f "$install/$file" ] || fail "not installed: $file"
done
cmp -s "$image/AudioConfig.cfg" "$install/AudioConfig.cfg" || fail "the program folder's AudioConfig.cfg differs from the image's"
for sub in "$(cfg Skin SkinFolderName)" "$(cfg Language LanguageFolderName)"; do
  diff -r "$image/$sub" "$install/$sub" >/dev/null || fail "the $sub folder differs from the image's"
done
user_cfg=$(find "$WINEPREFIX/drive_c/users" -path "*/AppData/Roaming/$folder/AudioConfig.cfg" | head -n 1)
[ -n "$user_cfg" ] || fail "no per-user AudioConfig.cfg"
language=$(text "$user_cfg" | sed -n 's/^DefaultLanguage=//p')
skin=$(text "$user_cfg" | sed -n 's/^DefaultSkin=//p')
[ -f "$install/$(cfg Language LanguageFolderName)/$language/Language.ini" ] || fail "DefaultLanguage '$language' is no installed language"
[ -d "$install/$(cfg Skin SkinFolderName)/$skin" ] || fail "DefaultSkin '$skin' is no installed skin"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$shortcuts"
for link in "$(cfg Install AppShortcutName)" "$(cfg Uninstall UninstallShortcutName)"; do
  [ -f "$menu/$link.lnk" ] || fail "no shortcut $link.lnk in $menu"
done
[ "$(find "$menu" -name '*.lnk' | wc -l)" -eq 3 ] || fail "the Start-menu folder should hold the panel, the demo panel and the uninstaller"

# The registry, as the 32-bit programs see it.
query() { wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v v="$2" '$1 == v { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'; }
uninstall='HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall\ORV52xxAudioExt'
run_value=$(query 'HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Run' "$app")
[ "$run_value" = "\"C:\\Program Files (x86)\\$folder\\$panel_exe\" -start" ] || fail "Run value: '$run_value'"
[ "$(query "$uninstall" DisplayName)" = "$(cfg Uninstall UninstallDisplayName)" ] || fail "Uninstall DisplayName"
[ "$(query "$uninstall" Publisher)" = "$(cfg Uninstall Publisher)" ] || fail "Uninstall Publisher"
[ "$(query "$uninstall" UninstallString)" = "\"C:\\Program Files (x86)\\$folder\\$remove_exe\"" ] || fail "UninstallString"
[ -n "$(query "$uninstall" DisplayIcon)" ] && [ -n "$(query "$uninstall" DisplayVersion)" ] || fail "DisplayIcon, DisplayVersion"
# The groups as the uninstaller reads them (the catalogue tool's check): both
# there, every entry of the USB group accepted.
check=$(wine "$catalogue" --check 2>&1 | tr -d '\r') || fail "the catalogue tool's check failed: $check"
grep -E 'ORV USB DeviceId Group: ([1-9][0-9]*) entries, \1 accepted' <<<"$check" >/dev/null || fail "USB group: $check"
grep 'ORV HID DeviceId Group: ' <<<"$check" >/dev/null || fail "HID group: $check"

# --- The installed panel with the demo device.
step "TonvexPanel.exe /demo"
log_windows=$(winepath -w "$out/demo.log")
TONVEX_DEMO_LOG="$log_windows" wine "C:\\Program Files (x86)\\$folder\\$panel_exe" /demo &
first=$!
panel_window() { xdotool search --onlyvisible --name '^TonvexPanel$'; }
until_ok 60 panel_window || fail "the panel's window did not appear"
# The start-up's driver requests (status and value) reached the demo device's driver extension.
until_ok 20 grep -q '^request 00223190 ' "$out/demo.log" || fail "no status request in the demo log"
grep -q '^request 00223028 .* ok ' "$out/demo.log" || fail "no value request in the demo log"
window=$(panel_window | head -n 1)
geometry=$(xdotool getwindowgeometry "$window" | tr -d '\n')
[[ "$geometry" == *"Geometry: 800x500"* ]] || fail "the main window is not 800 x 500: $geometry"
eval "$(xdotool getwindowgeometry --shell "$window")"
wx=$X wy=$Y

# The skin the installing user got, and what its files say.
skin_dir="$install/$(cfg Skin SkinFolderName)/$skin"
language_ini="$install/$(cfg Language LanguageFolderName)/$language/Language.ini"
setting() { text "$skin_dir/SkinSetting.ini" | sed -n "s/^$1=//p" | head -n 1; }
# centre KEY: the middle of the skin's picture KEY, in the window's coordinates.
centre() {
  local file x y w h
  IFS=, read -r file x y _ <<<"$(setting "$1")"
  [ -n "$file" ] || fail "the skin names no $1"
  read -r w h < <(identify -format '%w %h\n' "$skin_dir/$file")
  echo $((x + w / 2)) $((y + h / 2))
}
pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }
alpha() { convert "$1" -format "%[fx:int(255*p{$2,$3}.a)]" info:; }
shoot() {  # shoot NAME: the display, and the panel's window cut out of it
  import -window root "$out/$1-screen.png"
  convert "$out/$1-screen.png" -crop "800x500+$wx+$wy" +repage "$out/$1.png"
}

# press KEY: a click with real mouse input on the middle of the skin's picture KEY.
press() {
  local x y
  read -r x y <<<"$(centre "$1")"
  xdotool mousemove $((wx + x)) $((wy + y)) click 1
}
# box KEY: the place of the skin's picture KEY as a crop geometry (WxH+X+Y).
box() {
  local file x y w h
  IFS=, read -r file x y _ <<<"$(setting "$1")"
  read -r w h < <(identify -format '%w %h\n' "$skin_dir/$file")
  echo "${w}x${h}+$x+$y"
}
pixels() { convert "$1" -crop "$2" +repage rgba:- | md5sum; }  # pixels SHOT GEOMETRY
# shows PICTURE SHOT X Y: where PICTURE is opaque, SHOT shows it with its
# top-left corner at X,Y (within the blending's rounding).
shows() {
  local w h
  read -r w h < <(identify -format '%w %h\n' "$1")
  convert "$1" -alpha extract -threshold 99% "$work/mask.png"
  convert "$1" -alpha off "$work/mask.png" -compose multiply -composite "$work/opaque.png"
  convert "$2" -crop "${w}x${h}+$3+$4" +repage "$work/mask.png" -compose multiply -composite "$work/place.png"
  [ "$(compare -fuzz 2% -metric AE "$work/opaque.png" "$work/place.png" null: 2>&1)" = 0 ]
}
# lit SHOT GEOMETRY COLOUR: how many pixels of the region show COLOUR (a BGR number, as the languages give it).
lit() {
  local rgb
  rgb=$(printf '%02X%02X%02X' $(($3 & 255)) $((($3 >> 8) & 255)) $((($3 >> 16) & 255)))
  convert "$1" -crop "$2" +repage txt:- | grep -c -i "#$rgb" || true
}
# label_shows RECORD SHOT: the device label shows the language's RECORD: its text in its colour where it is placed.
label_shows() {
  local colour lx ly
  IFS=, read -r _ colour _ _ _ lx ly <<<"$(text "$language_ini" | sed -n "s/^$1=//p")"
  [ "$(lit "$2" "240x24+$lx+$((ly - 6))" "$colour")" -ge 20 ]
}
# The program's other visible windows (menus, dialogs, message boxes) beside the main one.
others() { xdotool search --onlyvisible --class "^${panel_exe,,}\$" | grep -v -x "$window"; }

shoot start
cp "$out/start.png" "$out/screenshot.png"
cp "$out/start-screen.png" "$out/screen.png"
background="$skin_dir/$(setting MainFormImage | cut -d, -f1)"
# The skin is drawn: where no control lies the window shows the background picture.
for point in "12 300" "548 300" "300 50" "400 460"; do
  read -r x y <<<"$point"
  [ "$(pixel "$out/start.png" "$x" "$y")" = "$(pixel "$background" "$x" "$y")" ] ||
    fail "at $x,$y the window does not show the skin's background"
done
# The window takes the skin's shape: where the background is clear, the desktop shows through.
if [ "$(cfg Skin RegionCut)" != 0 ] && [ "$(alpha "$background" 0 0)" = 0 ]; then
  [ "$(pixel "$out/start.png" 0 0)" = "$(pixel "$out/start-screen.png" 1279 1023)" ] ||
    fail "the window's corner is not cut away"
fi
label_shows LabelActive "$out/start.png" || fail "the device label does not show LabelActive"

# Real mouse input: the 60 Hz slider dragged up, then the preset S2.
since() { tail -n +"$(($1 + 1))" "$out/demo.log" | tr -d '\r'; }
# wrote SINCE ADDRESS: a register write (address report, then data report) to ADDRESS since line SINCE.
wrote() {
  local low=$(printf '%02X' $(($2 & 255))) high=$(printf '%02X' $(($2 >> 8)))
  since "$1" | grep -A1 -x "report out 00 60 $low $high 10 00 00 00 00 00 00 00 00 00 00 00 00 ok" |
    grep -E "^report out 00 60 .. 01 20 " >/dev/null
}
step "drag the 60 Hz slider, press S2"
mark=$(wc -l <"$out/demo.log")
read -r x y <<<"$(centre EQ60HzSliderImage)"
xdotool mousemove $((wx + x)) $((wy + y)) mousedown 1
for dy in 5 10 15 20 25 30; do xdotool mousemove $((wx + x)) $((wy + y - dy)); done
xdotool mouseup 1
until_ok 10 wrote "$mark" 0x120 || fail "the 60 Hz band (register 0x120) was not written"
mark=$(wc -l <"$out/demo.log")
read -r x y <<<"$(centre EQS2ImageUp)"
xdotool mousemove $((wx + x)) $((wy + y)) click 1
until_ok 10 wrote "$mark" 0x128 || fail "the preset did not write the 12 kHz band (register 0x128)"
shoot eq

# Another page: its tab pressed, the page area changes.
step "the Room effects page"
read -r x y <<<"$(centre PageEffectUpImage)"
xdotool mousemove $((wx + x)) $((wy + y)) click 1
last=eq
page_changed() {  # the page area differs from the last page's shot
  shoot page
  if [ "$(convert "$out/$last.png" -crop 512x300+24+140 +repage rgba:- | md5sum)" != \
       "$(convert "$out/page.png" -crop 512x300+24+140 +repage rgba:- | md5sum)" ]; then
    cp "$out/page.png" "$out/$1.png"
    last=$1
  else
    return 1
  fi
}
until_ok 10 page_changed effect || fail "the page did not change"

# --- The Microphone page: the level meter follows the demo microphone's swelling tone.
step "the Microphone page"
press PageMicUpImage
until_ok 10 page_changed mic || fail "the Microphone page did not show"
meter=$(box MicGainImage)
meter_moved() { shoot meter && [ "$(pixels "$out/meter.png" "$meter")" != "$(pixels "$out/mic.png" "$meter")" ]; }
until_ok 10 meter_moved || fail "the level meter stands still"

# --- The Virtual 7.1 page: the subwoofer (drawn over the other speakers) dragged with real mouse input.
step "the Virtual 7.1 page: drag a speaker"
press PageVirtual7p1UpImage
until_ok 10 page_changed virtual71 || fail "the Virtual 7.1 page did not show"
IFS=, read -r speaker_file sx sy _ <<<"$(setting VirtualSUBImage)"
speaker="$skin_dir/$speaker_file"
read -r sw sh < <(identify -format '%w %h\n' "$speaker")
# Right and down, beside the listener.
moved_x=$((sx + 30)) moved_y=$((sy + 10))
mark=$(wc -l <"$out/demo.log")
xdotool mousemove $((wx + sx + sw / 2)) $((wy + sy + sh / 2)) mousedown 1
for i in 1 2 3 4 5; do xdotool mousemove $((wx + sx + sw / 2 + 6 * i)) $((wy + sy + sh / 2 + 2 * i)); done
# The layout goes to the driver extension while the button is still down.
sent_layout() { since "$mark" | grep -q '^request 00223140 '; }
until_ok 10 sent_layout || { xdotool mouseup 1; fail "no speaker layout sent during the drag"; }
xdotool mouseup 1
speaker_at() { shows "$speaker" "$@"; }  # speaker_at SHOT X Y
speaker_moved() {
  shoot dragged && speaker_at "$out/dragged.png" "$moved_x" "$moved_y" && ! speaker_at "$out/dragged.png" "$sx" "$sy"
}
until_ok 10 speaker_moved || fail "the speaker's picture is not at $moved_x,$moved_y after the drag"
cp "$out/dragged.png" "$out/virtual71.png"

# --- Save a profile through the real save dialog: the file under the user's
# profile folder, its keys in the order a load reads them, and its path kept.
step "save a profile through the save dialog"
press Menu1ImageUp
until_ok 20 others || fail "the save dialog did not open"
dialog=$(others | head -n 1)
xdotool type --delay 30 e2e-profile
xdotool key Return
home=${user_cfg%/AppData/Roaming/*}
profile="$home/$folder/e2e-profile.ini"
dialog_closed() { ! xdotool search --onlyvisible --class "^${panel_exe,,}\$" | grep -q -x "$dialog"; }
until_ok 20 test -s "$profile" || fail "no profile written at $profile"
until_ok 10 dialog_closed || fail "the save dialog stayed open"
keys=$(text "$profile" | sed -n 's/=.*//p; s/^\(\[.*\]\)$/\1/p' | tr '\n' ' ')
[ "$keys" = "[EQ] S1 S2 S3 S4 [3D] LeftAlpha LeftBeta RightAlpha RightBeta FBM 3DEN [Effect] CurrentEffect \
[Virtual7ch1] C L LS LB RB RS SUB R 7ch1EN [LED] LEDON " ] || fail "the profile's keys: $keys"
# The dragged speaker is saved where it was dropped.
text "$profile" | grep -q -x "SUB=$moved_x,$moved_y" || fail "the profile does not hold the dragged speaker"
last_ini=$(ini "$install/AudioConfig.cfg" LastINI Path)
[ "${last_ini,,}" = "$(winepath -w "$profile" | tr -d '\r' | tr '[:upper:]' '[:lower:]')" ] ||
  fail "[LastINI] Path names '$last_ini', not the saved profile"

# --- The About window from its button: its size, the skin's logo, the language's text.
step "the About window"
press Menu3ImageUp
until_ok 20 others || fail "the About window did not open"
about=$(others | head -n 1)
about_geometry=$(xdotool getwindowgeometry "$about" | tr -d '\n')
[[ "$about_geometry" == *"Geometry: 479x89"* ]] || fail "the About window's client is not 479 x 89: $about_geometry"
[ "$(xdotool getwindowname "$about")" = "$(text "$language_ini" | sed -n 's/^LabelMenu3=\([^,]*\).*/\1/p')" ] ||
  fail "the About window's caption is not the language's LabelMenu3"
import -window "$about" "$out/about.png"
IFS=, read -r logo lx ly _ <<<"$(ini "$skin_dir/SkinSetting.ini" About LogoImage)"
shows "$skin_dir/$logo" "$out/about.png" "$lx" "$ly" || fail "the About window does not show the skin's $logo"
IFS=, read -r _ colour _ _ _ tx ty tw th <<<"$(text "$language_ini" | sed -n 's/^LabelAbout=//p')"
[ "$(lit "$out/about.png" "${tw}x${th}+$tx+$ty" "$colour")" -ge 50 ] || fail "the About window shows no LabelAbout text"
# Closed as its title bar's close button does (the display has no window manager to draw it).
xdotool key alt+F4
about_closed() { ! xdotool search --onlyvisible --class "^${panel_exe,,}\$" | grep -q -x "$about"; }
until_ok 10 about_closed || fail "the About window did not close"

# --- A second start shows nothing and ends; the first stays the one window.
step "a second start"
start=$SECONDS
timeout 60 wine "C:\\Program Files (x86)\\$folder\\$panel_exe" /demo || fail "the second instance did not end by itself"
echo "the second instance ended after $((SECONDS - start)) s"
[ "$(panel_window | wc -l)" -eq 1 ] || fail "more than one panel window"
kill -0 "$first" 2>/dev/null || fail "the first panel ended"

# --- The tray menu: its last item is the demo device's, Close the one before.
tray_window() { xdotool search --name 'System Tray'; }
# The pop-up menu is a second visible window of the program's X class.
menu_open() { [ "$(xdotool search --onlyvisible --class "^${panel_exe,,}\$" | wc -l)" -ge 2 ]; }
alone() { ! others >/dev/null; }  # the main window is the program's only visible one
# tray_item KEYS...: the tray icon's menu opened with a right click, an item chosen with KEYS.
tray_item() {
  local tray X Y WIDTH HEIGHT SCREEN WINDOW
  until_ok 20 tray_window || { xdotool search --name . getwindowname %@ >&2 || true; fail "no tray window"; }
  tray=$(tray_window | head -n 1)
  eval "$(xdotool getwindowgeometry --shell "$tray")"
  xdotool mousemove $((X + 9)) $((Y + 10)) click 3
  until_ok 10 menu_open || fail "the tray menu did not open"
  xdotool key "$@"
}

# --- Hot-plug from the tray: the label follows the device, a press without it
# warns and sends nothing, and an arrival sends the LED state at once and the
# driver extension's three requests after it.
step "unplug and plug in the demo device from the tray menu"
tray_item Up Return
until_ok 10 alone || fail "the tray menu stayed open"
unplugged() { shoot unplugged && label_shows LabelUnactive "$out/unplugged.png"; }
until_ok 10 unplugged || fail "after the unplug the device label does not show LabelUnactive"
mark=$(wc -l <"$out/demo.log")
press VirtualEnableImageUp
until_ok 10 others || fail "a press without the device gave no warning"
warning=$(others | head -n 1)
[ "$(xdotool getwindowname "$warning")" = "$(cfg Install InstallAppTitle)" ] ||
  fail "the warning is not captioned with the application's title: $(xdotool getwindowname "$warning")"
xdotool key Return
until_ok 10 alone || fail "the device warning did not close"
! since "$mark" | grep -q '^report out' || fail "a press without the device reached it"
mark=$(wc -l <"$out/demo.log")
tray_item Up Return
arrived() { since "$mark" | grep -q '^request 00223028 '; }
until_ok 10 arrived || fail "no value request after the device came back"
# The first report, then each request, in the order they reached the device.
order=$(since "$mark" | awk '/^report out/ && !led { print "led"; led = 1 }
  /^request 00223190 / { print "status" } /^request 00223140 / { print "layout" } /^request 00223028 / { print "value" }' |
  tr '\n' ' ')
[ "$order" = "led status layout value " ] || fail "the arrival sent, in order: $order"
plugged() { shoot plugged && label_shows LabelActive "$out/plugged.png"; }
until_ok 10 plugged || fail "after the plug-in the device label does not show LabelActive"

step "Close in the tray menu"
before=$(wc -l <"$out/demo.log")
tray_item Up Up Return
ended() { ! kill -0 "$first" 2>/dev/null; }
until_ok 30 ended || fail "the panel did not close from its tray menu"
# The shut-down: register 0x100 := 0 (address then data report) and no room effect.
# The log's lines end as Windows text lines do.
tail -n +"$((before + 1))" "$out/demo.log" | tr -d '\r' >"$work/shutdown.log"
grep -A1 -x 'report out 00 60 00 01 10 00 00 00 00 00 00 00 00 00 00 00 00 ok' "$work/shutdown.log" |
  grep -x 'report out 00 60 00 01 20 00 00 00 00 00 00 00 00 00 00 00 00 ok' >/dev/null || fail "register 0x100 was not cleared"
grep -q '^request 002230F0 in 00 00 00 00 00 00 00 00 ok' "$work/shutdown.log" || fail "the room effect was not switched off"
# The last profile, written at shut-down under the user's application data.
last_profile="$(dirname "$user_cfg")/LastProfile.ini"
[ -s "$last_profile" ] || fail "no LastProfile.ini at $last_profile"
text "$last_profile" | grep -q -x "SUB=$moved_x,$moved_y" || fail "LastProfile.ini does not hold the dragged speaker"

# --- Installing again over a running panel, which first shows the last
# profile (the dragged speaker where it was left); the installer closes it.
step "a start with the last profile, TonvexSetup.exe /S over it"
wine "C:\\Program Files (x86)\\$folder\\$panel_exe" /demo &
first=$!
until_ok 60 panel_window || fail "the panel's window did not appear again"
window=$(panel_window | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$window")"
wx=$X wy=$Y
press PageVirtual7p1UpImage
restored() { shoot restored && speaker_at "$out/restored.png" "$moved_x" "$moved_y"; }
until_ok 10 restored || fail "the second start does not show the speaker from LastProfile.ini"
timeout 120 wine "$setup" /S || fail "the second install failed"
until_ok 30 ended || fail "the installer left the panel running"
echo "e2e: passed (screenshot $out/screenshot.png, log $out/demo.log)"
