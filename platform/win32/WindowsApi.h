#pragma once
// The Windows headers of the ports, with the A/W macros removed whose names the
// port methods share (GetSystemDirectory, DeleteFile, OutputDebugString): the
// methods call the W functions by their full names.

#include <windows.h>
#include <mmsystem.h>
#include <shlobj.h>
#include <wincrypt.h>
#include <winsvc.h>

#undef GetSystemDirectory
#undef DeleteFile
#undef OutputDebugString
#undef CreateFolder
#undef CreateMutex
#undef OpenMutex
#undef FindWindow
#undef RegisterWindowMessage
#undef SendMessage
#undef PostMessage
#undef OpenSCManager
#undef OpenService
#undef StartService
#undef mixerGetDevCaps
#undef mixerGetLineInfo
#undef mixerGetLineControls
#undef mixerGetControlDetails
#undef waveInGetDevCaps
#undef waveInGetErrorText
