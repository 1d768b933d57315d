// The window-system conformance helper as a program of its own (Windows): the
// real ports and windows, the argument from its command line.

#include <string>

#include "platform/win32/Win32Platform.h"
#include "platform/win32/WideText.h"
#include "tests/conformance/WindowHelper.h"
#include "tests/machine/TestDesktopWin32.h"

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  tonvex::win32::Win32Platform ports;
  tonvex::test::Win32TestDesktop desktop(ports.Platform());
  return tonvex::test::RunWindowHelper(desktop, tonvex::win32::FromWide(argv[1]));
}
