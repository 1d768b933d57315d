// Process entry of the uninstaller on Windows: the real ports and windows.

#include "gui/win32/Win32Backend.h"
#include "platform/win32/Win32Platform.h"
#include "platform/win32/Win32Programs.h"
#include "uninstaller/RunRemove.h"

int wmain(int, wchar_t**) {
  tonvex::win32::Win32Platform ports;
  tonvex::win32::Win32Programs programs;
  tonvex::gui::win32::Win32Backend backend;
  return tonvex::uninstaller::RunRemove(ports.Platform(), programs, backend);
}
