#pragma once
// The one way into the Windows headers, for both win32 layers: the ports here
// and the window backend in gui/win32. No other file includes a Windows header.
//
// The ports and the backend name their methods after the Windows functions
// they stand for (DeleteFile, GetMessage, CreateMutex...), and the headers
// define those names as macros for the A or W function. Left in place, a
// macro renames the method in every file that read the Windows headers
// before the method's own header, so one method would go by two names. The
// macros of every function that a method is named after, now or in the ports
// still to come, are taken back below; the code calls the W functions by
// their full names. A method named after another such function adds its name
// to the list.
//
// The backend's library headers also name message numbers and message-box
// flags as Windows does (WM_PAINT, MB_OK); the backend reads those headers
// before this one (gui/win32/Win32Layer.h).

#include <windows.h>

// Windows, controls, dialogs and the shell.
#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#include <wincrypt.h>

// Security descriptors written as text.
#include <sddl.h>

// Devices and HID; the HID headers declare C functions without saying so.
#include <dbt.h>
#include <setupapi.h>
extern "C" {
#include <hidsdi.h>
}

// COM and audio, in the order they build on each other.
#include <objbase.h>
#include <propidl.h>
#include <propsys.h>
#include <mmsystem.h>
#include <mmdeviceapi.h>
#include <endpointvolume.h>
#include <functiondiscoverykeys_devpkey.h>
#include <dsound.h>
#include <dsconf.h>

// Environment and processes.
#undef GetCommandLine
#undef GetModuleFileName
#undef GetSystemDirectory
#undef OutputDebugString
#undef SHGetFolderPath
#undef SHGetSpecialFolderPath
#undef CreateProcess
#undef ShellExecute
#undef ShellExecuteEx
#undef FindResource

// Files, file versions and profiles.
#undef CreateFile
#undef DeleteFile
#undef RemoveDirectory
#undef GetFileVersionInfo
#undef GetFileVersionInfoSize
#undef VerQueryValue
#undef GetPrivateProfileString
#undef WritePrivateProfileString

// Registry.
#undef RegCreateKeyEx
#undef RegOpenKey
#undef RegOpenKeyEx
#undef RegQueryValueEx
#undef RegDeleteKey
#undef RegDeleteValue

// Crypto and devices.
#undef CryptAcquireContext
#undef SetupDiGetClassDevs
#undef SetupDiGetDeviceRegistryProperty
#undef SetupDiSetDeviceRegistryProperty
#undef SetupDiSetClassInstallParams

// Services.
#undef OpenSCManager
#undef OpenService
#undef StartService

// Audio: the legacy mixer, wave-in and the capture-device enumeration.
#undef mixerGetDevCaps
#undef mixerGetLineInfo
#undef mixerGetLineControls
#undef mixerGetControlDetails
#undef waveInGetDevCaps
#undef waveInGetErrorText
#undef DirectSoundCaptureEnumerate

// Mutexes, windows and messages.
#undef CreateMutex
#undef OpenMutex
#undef FindWindow
#undef RegisterWindowMessage
#undef GetMessage
#undef PeekMessage
#undef DispatchMessage
#undef PostMessage
#undef SendMessage
#undef SendMessageTimeout
#undef MessageBox
#undef SetWindowText
