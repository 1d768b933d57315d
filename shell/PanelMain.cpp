// Process entry of the control panel on Windows: the real ports and windows,
// or with "/demo" the demo device in place of the machine's devices and audio.

#include <string>
#include <vector>

#include "gui/win32/Win32Backend.h"
#include "platform/win32/Win32Platform.h"
#include "shell/DemoPanel.h"
#include "shell/RunPanel.h"

int wmain(int argc, wchar_t** argv) {
  std::vector<std::u16string> arguments;
  for (int i = 1; i < argc; ++i) {
    std::u16string argument;
    for (const wchar_t* c = argv[i]; *c; ++c) argument += static_cast<char16_t>(*c);
    arguments.push_back(std::move(argument));
  }
  tonvex::win32::Win32Platform ports;
  tonvex::gui::win32::Win32Backend backend;
  if (tonvex::shell::HasDemoSwitch(arguments)) return tonvex::shell::RunDemoPanel(ports.Platform(), backend);
  return tonvex::shell::RunPanel(ports.Platform(), backend);
}
