; The package's installer: lays out what the panel and the uninstaller read and
; what the uninstaller later removes. Every name comes from the install image's
; AudioConfig.cfg through the generated defines (InstallDefines.cmake).
;   makensis -INPUTCHARSET UTF8 -DIMAGE=<image folder> -DDEFINES=<defines.nsh> -DOUTFILE=<TonvexSetup.exe> TonvexSetup.nsi
; /S installs without a window.

Unicode true
!include "${DEFINES}"

; The registry entries the uninstaller removes; names of its own, not of the configuration.
!define UNINSTALL_KEY "SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\ORV52xxAudioExt"
!define RUN_KEY "SOFTWARE\Microsoft\Windows\CurrentVersion\Run"
; The panel closes on this message, as it does when the uninstaller starts.
!define EXIT_MESSAGE "WM_ORV52xxAPP_EXIT"

Name "${CFG_Install_InstallAppTitle}"
OutFile "${OUTFILE}"
; The programs compute the install folder themselves (Program Files, 32-bit,
; and InstallFolderName), so it is not offered for change.
InstallDir "$PROGRAMFILES32\${CFG_Install_InstallFolderName}"
RequestExecutionLevel admin
!if "${CFG_Install_InstallIconFileName}" != ""
  Icon "${IMAGE}\${CFG_Install_InstallIconFileName}"
!endif
ShowInstDetails show
Page instfiles

; A running panel holds its program file: it is asked to close, and its
; single-instance mutex (named by the title) is awaited for up to five seconds.
Function ClosePanel
  System::Call 'user32::RegisterWindowMessageW(w "${EXIT_MESSAGE}") i .r0'
  System::Call 'user32::SendMessageTimeoutW(p 0xffff, i r0, p 0, p 0, i 0, i 100, *p .r1)'
  StrCpy $2 0
  loop:
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${CFG_Install_InstallAppTitle}") p .r3'
    StrCmp $3 0 done
    System::Call 'kernel32::CloseHandle(p r3)'
    IntOp $2 $2 + 1
    IntCmp $2 50 done
    Sleep 100
    Goto loop
  done:
FunctionEnd

; HKEY_LOCAL_MACHINE\<key> in the 32-bit view, created even when it gets no
; values (KEY_WRITE | KEY_WOW64_32KEY).
!macro CreateMachineKey KEY
  System::Call 'advapi32::RegCreateKeyExW(p 0x80000002, w "${KEY}", i 0, p 0, i 0, i 0x20206, p 0, *p .r0, p 0) i .r1'
  IntCmp $1 0 0 +2 +2
    System::Call 'advapi32::RegCloseKey(p r0)'
!macroend

Section "Install"
  Call ClosePanel

  ; The programs, the icons, the skins, the languages and the program folder's configuration.
  SetOutPath "$INSTDIR"
  File /r "${IMAGE}\*.*"

  ; The installing user's choice of language and skin; the programs never create this file.
  SetShellVarContext current
  CreateDirectory "$APPDATA\${CFG_Install_InstallFolderName}"
  WriteINIStr "$APPDATA\${CFG_Install_InstallFolderName}\AudioConfig.cfg" "Language" "DefaultLanguage" "${DEFAULT_LANGUAGE}"
  WriteINIStr "$APPDATA\${CFG_Install_InstallFolderName}\AudioConfig.cfg" "Skin" "DefaultSkin" "${DEFAULT_SKIN}"

  ; The Start-menu folder of every user, with the panel, the demo panel and the uninstaller.
  SetShellVarContext all
  CreateDirectory "$SMPROGRAMS\${CFG_Install_ShortcutFolderName}"
  CreateShortcut "$SMPROGRAMS\${CFG_Install_ShortcutFolderName}\${CFG_Install_AppShortcutName}.lnk" \
    "$INSTDIR\${PANEL_EXE}" "" "$INSTDIR\${CFG_Install_InstallIconFileName}"
  CreateShortcut "$SMPROGRAMS\${CFG_Install_ShortcutFolderName}\${DEMO_SHORTCUT_NAME}.lnk" \
    "$INSTDIR\${PANEL_EXE}" "/demo" "$INSTDIR\${CFG_Install_InstallIconFileName}"
  CreateShortcut "$SMPROGRAMS\${CFG_Install_ShortcutFolderName}\${CFG_Uninstall_UninstallShortcutName}.lnk" \
    "$INSTDIR\${REMOVE_EXE}" "" "$INSTDIR\${CFG_Uninstall_UninstallIconFileName}"

  ; Registry entries where the 32-bit programs read them.
  SetRegView 32
  !insertmacro WriteDeviceIdGroups
  WriteRegStr HKLM "${RUN_KEY}" "${CFG_Install_APPFileName}" '"$INSTDIR\${PANEL_EXE}" -start'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${CFG_Uninstall_UninstallDisplayName}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${REMOVE_EXE}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${CFG_Uninstall_UninstallIconFileName}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${DISPLAY_VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${CFG_Uninstall_Publisher}"
SectionEnd
