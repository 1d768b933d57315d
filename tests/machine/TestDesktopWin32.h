#pragma once
// The test desktop over the real window system: hidden windows of the calling
// thread, its message loop with MsgWaitForMultipleObjects, and helper programs
// as real processes. Shared by the test machine and the helper executables.

#include "tests/machine/TestMachine.h"

namespace tonvex::test {

class Win32TestDesktop : public TestDesktop {
 public:
  explicit Win32TestDesktop(tonvex::Platform& platform) : platform_(platform) {}

  tonvex::Platform& Platform() override { return platform_; }
  std::unique_ptr<TestWindow> CreateTestWindow(std::u16string_view className, std::u16string_view caption) override;
  bool PumpUntil(const std::function<bool()>& done, TestHelper* helper) override;

  // Starts the executable beside the running one with the argument.
  std::unique_ptr<TestHelper> StartHelper(std::u16string_view executableName, std::u16string_view argument);

 private:
  tonvex::Platform& platform_;
};

}  // namespace tonvex::test
