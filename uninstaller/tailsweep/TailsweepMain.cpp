// Self-removal helper of the uninstaller: a console program without a window,
// started with the uninstaller's path and the install folder.

#include <string>
#include <vector>

#include "platform/win32/Win32Environment.h"
#include "platform/win32/Win32Files.h"
#include "uninstaller/tailsweep/Sweep.h"

int wmain(int argc, wchar_t** argv) {
  std::vector<std::u16string> arguments;
  for (int i = 1; i < argc; ++i) {
    const std::wstring argument(argv[i]);
    arguments.emplace_back(argument.begin(), argument.end());
  }
  tonvex::win32::Win32Environment environment;
  tonvex::win32::Win32Files files;
  return tonvex::tailsweep::Sweep(environment, files, arguments);
}
