// A small program that does what the uninstaller does to close the panel:
// registers the exit message and broadcasts it to every top-level window,
// 100 ms at most each. Exit code 0 when the broadcast went out.

#include "platform/win32/Win32WindowSystem.h"
#include "shell/AudioMainForm.h"

int wmain(int, wchar_t**) {
  tonvex::win32::Win32WindowSystem windows;
  const uint32_t exitMessage = windows.RegisterWindowMessage(tonvex::shell::kExitMessageName);
  if (exitMessage == 0) return 1;
  return windows.BroadcastMessage(exitMessage, 0, 0, tonvex::SendTimeoutFlags::Normal, 100) ? 0 : 1;
}
