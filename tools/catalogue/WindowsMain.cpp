// The catalogue tool on Windows: the real crypto provider and registry.

#include <iostream>

#include "platform/win32/Win32Platform.h"
#include "tools/catalogue/CatalogueTool.h"

int wmain(int argc, wchar_t** argv) {
  std::vector<std::u16string> args;
  for (int i = 1; i < argc; ++i) {
    std::u16string arg;
    // A Windows wchar_t is one 16-bit UTF-16 unit, so the cast loses nothing and surrogate pairs
    // stay intact.
    for (const wchar_t* p = argv[i]; *p != 0; ++p) arg.push_back(static_cast<char16_t>(*p));
    args.push_back(arg);
  }
  tonvex::win32::Win32Platform win32;
  tonvex::Platform& platform = win32.Platform();
  // The reference stays valid because win32 lives in wmain until the tool has returned.
  const auto writeFile = [&platform](const std::u16string& path, const std::vector<uint8_t>& bytes) {
    return platform.Files.WriteWholeFile(path, bytes);
  };
  return tonvex::tools::RunCatalogueTool(platform, args, std::cout, std::cerr, writeFile);
}
