#pragma once
// The machine a conformance test runs on: on the host the simulated machine, for
// Windows the real Windows API (under Wine). The same tests run on both; where
// they disagree, the simulation is wrong.

#include <memory>
#include <string>

#include "platform/Platform.h"

namespace tonvex::test {

class TestMachine {
 public:
  virtual ~TestMachine() = default;
  virtual Platform& platform() = 0;
  // An empty folder of this test's own (a Windows path ending in a backslash);
  // removed with the machine.
  virtual std::u16string ScratchFolder() = 0;
  // A registry path below HKEY_CURRENT_USER and one below HKEY_LOCAL_MACHINE
  // (both under "Software\"), free for this test, deleted with the machine.
  virtual std::u16string ScratchUserKey() = 0;
  virtual std::u16string ScratchMachineKey() = 0;
  // True when the machine is a 64-bit Windows running this 32-bit program.
  virtual bool Is64BitWindows() = 0;
};

// Made by the target's own implementation (sim on the host, win32 for Windows).
std::unique_ptr<TestMachine> MakeTestMachine();

}  // namespace tonvex::test
