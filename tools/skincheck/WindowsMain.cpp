// The skin checker on Windows: the real files and private-profile reader,
// labels measured with the window library's text metrics on the screen.

#include <iostream>

#include "gui/win32/Win32Backend.h"
#include "platform/win32/Win32Platform.h"
#include "tools/skincheck/SkinCheck.h"

int wmain(int argc, wchar_t** argv) {
  std::vector<std::u16string> args;
  for (int i = 1; i < argc; ++i) {
    std::u16string arg;
    for (const wchar_t* p = argv[i]; *p != 0; ++p) arg.push_back(static_cast<char16_t>(*p));
    args.push_back(arg);
  }
  tonvex::win32::Win32Platform win32;
  tonvex::gui::win32::Win32Backend measure;
  return tonvex::tools::RunSkinCheck(win32.Platform(), measure, args, std::cout, std::cerr);
}
