# The package laid out in a Wine prefix as its installer lays it out, from the
# same install configuration; sourced by wine-uninstall-test.sh, which calls
# lay_out_package. Another layout step (the real installer, for one) replaces
# this file through TONVEX_LAYOUT_SCRIPT: it defines lay_out_package too.
#
# In:  WINEPREFIX, BUILD (the Windows build folder), WORK (a scratch folder)
#      and the path variables of wine-uninstall-test.sh (PROGRAM, USERDIR, ...).

# An icon of 16 x 16 pixels, 32 bits: a green square on a white ground.
write_icon() {
  python3 - "$1" <<'PY'
import struct, sys
w = h = 16
inside = lambda x, y: 3 <= x < 13 and 3 <= y < 13
pixels = b''.join(bytes([0x40, 0xA0, 0x30, 0xFF]) if inside(x, y) else bytes([0xFF, 0xFF, 0xFF, 0xFF])
                  for y in range(h) for x in range(w))
mask = bytes(4 * h)
dib = struct.pack('<IiiHHIIiiII', 40, w, h * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0) + pixels + mask
icon = struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', w, h, 0, 0, 1, 32, len(dib), 22) + dib
open(sys.argv[1], 'wb').write(icon)
PY
}

# reg.exe of the 32-bit side: its keys land in the 32-bit view, as the 32-bit
# installer's do.
reg32() { wine 'C:\windows\syswow64\reg.exe' "$@" >/dev/null 2>&1; }

lay_out_package() {
  mkdir -p "$PROGRAM/Skin/Default/Speakers" "$PROGRAM/Language/English" "$PROGRAM/Manual" "$USERDIR" "$SHORTCUTS"
  cp "$BUILD/uninstaller/TonvexRemove.exe" "$PROGRAM/TonvexRemove.exe"
  cp "$BUILD/shell/TonvexPanel.exe" "$PROGRAM/TonvexPanel.exe"
  write_icon "$PROGRAM/TonvexPanel.ico"
  write_icon "$PROGRAM/TonvexRemove.ico"
  cat > "$PROGRAM/AudioConfig.cfg" <<'CFG'
[Install]
InstallAppTitle=7.1 Tonvex
InstallIconFileName=TonvexPanel.ico
InstallFolderName=Tonvex
ShortcutFolderName=Tonvex
AppShortcutName=7.1 Tonvex
APPFileName=TonvexPanel
UserManualShortcutName=7.1 Tonvex User Manual
[Uninstall]
UninstallAppTitle=7.1 Tonvex Uninstall
UninstallIconFileName=TonvexRemove.ico
UninstallShortcutName=Uninstall 7.1 Tonvex
Publisher=Tonvex
UninstallDisplayName=7.1 Tonvex
UninstallFileName=TonvexRemove.exe
[Language]
LanguageFolderName=Language
[Skin]
SkinFolderName=Skin
RegionCut=0
CFG
  printf '[Main]\r\nMainFormImage=Back.bmp,0,0,800,500\r\n' > "$PROGRAM/Skin/Default/SkinSetting.ini"
  printf 'BM' > "$PROGRAM/Skin/Default/Back.bmp"
  printf 'BM' > "$PROGRAM/Skin/Default/Speakers/Front.bmp"
  printf '[Uninstall]\r\nLabelUninstallBtn=Uninstall\r\nLabelCancelBtn=Cancel\r\nLabel1=Click "Uninstall" to remove 7.1 Tonvex\r\nLabel2=from the computer or "Cancel" to quit\r\nLabelTitle=7.1 Tonvex Uninstall\r\nLabelWarning1=Please restart the computer.\r\n' \
    > "$PROGRAM/Language/English/Language.ini"
  printf '%%PDF' > "$PROGRAM/Manual/Manual.pdf"
  printf '[Language]\r\nDefaultLanguage=English\r\n[Skin]\r\nDefaultSkin=Default\r\n' > "$USERDIR/AudioConfig.cfg"
  printf 'MZ' > "$NATIVE_SYSTEM/AudioDeviceService.exe"
  for name in "7.1 Tonvex" "Uninstall 7.1 Tonvex" "7.1 Tonvex User Manual"; do printf 'L' > "$SHORTCUTS/$name.lnk"; done

  # The two device-ID groups, made by the catalogue tool for the 32-bit view.
  wine "$BUILD/tools/catalogue/TonvexCatalogue.exe" --reg 'C:\tonvex-groups.reg' --view native \
    'USB\VID_3A7C&PID_0152&REV_XXXX&MI_00' --hid 'HID\VID_3A7C&PID_0152&REV_XXXX&MI_03' >/dev/null 2>&1
  wine 'C:\windows\syswow64\regedit.exe' /s 'C:\tonvex-groups.reg' >/dev/null 2>&1
  rm -f "$WINEPREFIX/drive_c/tonvex-groups.reg"
  local key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\ORV52xxAudioExt'
  reg32 add "$key" /v DisplayName /d '7.1 Tonvex' /f
  reg32 add "$key" /v UninstallString /d '"C:\Program Files (x86)\Tonvex\TonvexRemove.exe"' /f
  reg32 add "$key" /v DisplayIcon /d 'C:\Program Files (x86)\Tonvex\TonvexRemove.ico' /f
  reg32 add "$key" /v DisplayVersion /d '1.0.0.0' /f
  reg32 add "$key" /v Publisher /d 'Tonvex' /f
  reg32 add 'HKLM\Software\Microsoft\Windows\CurrentVersion\Run' /v TonvexPanel \
    /d '"C:\Program Files (x86)\Tonvex\TonvexPanel.exe" -start' /f
}
