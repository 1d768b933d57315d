// Process entry of the control panel on Windows: the real ports and windows.

#include "gui/win32/Win32Backend.h"
#include "platform/win32/Win32Platform.h"
#include "shell/RunPanel.h"

int wmain(int, wchar_t**) {
  tonvex::win32::Win32Platform ports;
  tonvex::gui::win32::Win32Backend backend;
  return tonvex::shell::RunPanel(ports.Platform(), backend);
}
