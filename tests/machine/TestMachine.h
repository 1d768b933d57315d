#pragma once
// The machine a test runs on: on the host the simulated machine, for Windows
// the real Windows API (under Wine). The same tests run on both; where they
// disagree, the simulation is wrong. Every subsystem's tests that need a
// machine take it from here.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

namespace tonvex::test {

struct ReceivedMessage {
  uint32_t Msg = 0;
  uintptr_t WParam = 0;
  intptr_t LParam = 0;
};

// A hidden top-level window of the calling thread that records the program
// messages (WM_APP and above, registered messages among them) it receives,
// sent or posted. Destroyed with the object.
class TestWindow {
 public:
  virtual ~TestWindow() = default;
  virtual WindowHandle Handle() const = 0;
  std::vector<ReceivedMessage> Received() const {
    std::lock_guard guard(lock_);
    return received_;
  }
  bool Got(uint32_t msg) const {
    for (const auto& m : Received()) {
      if (m.Msg == msg) return true;
    }
    return false;
  }

 protected:
  static constexpr uint32_t kFirstRecorded = 0x8000;  // WM_APP
  void Record(uint32_t msg, uintptr_t wParam, intptr_t lParam) {
    if (msg < kFirstRecorded) return;
    std::lock_guard guard(lock_);
    received_.push_back({msg, wParam, lParam});
  }

 private:
  mutable std::mutex lock_;
  std::vector<ReceivedMessage> received_;
};

// Another program of the test, started by StartHelper.
class TestHelper {
 public:
  virtual ~TestHelper() = default;
  virtual bool Ended() = 0;
  // The exit code once it has ended.
  virtual std::optional<uint32_t> ExitCode() = 0;
};

// What a program of a test has of its desktop: its ports, windows of its own
// and its message loop.
class TestDesktop {
 public:
  virtual ~TestDesktop() = default;
  virtual tonvex::Platform& Platform() = 0;
  virtual std::unique_ptr<TestWindow> CreateTestWindow(std::u16string_view className, std::u16string_view caption) = 0;
  // Handles this thread's messages until `done` (checked after each batch)
  // says so or `helper` has ended; false when `done` never came (nothing more
  // can arrive, or a long real time passed on Windows).
  virtual bool PumpUntil(const std::function<bool()>& done, TestHelper* helper = nullptr) = 0;
};

// A helper program: on Windows the executable of that name beside the test's
// own, on the host the entry run as a process of the simulated machine. Both
// get the argument; the entry's result is the exit code.
struct HelperProgram {
  std::u16string_view ExecutableName;
  int32_t (*Entry)(TestDesktop& desktop, std::u16string_view argument);
};

class TestMachine : public TestDesktop {
 public:
  // An empty folder of this test's own (a Windows path ending in a backslash);
  // removed with the machine.
  virtual std::u16string ScratchFolder() = 0;
  // A registry path below HKEY_CURRENT_USER and one below HKEY_LOCAL_MACHINE
  // (both under "Software\"), free for this test, deleted with the machine.
  virtual std::u16string ScratchUserKey() = 0;
  virtual std::u16string ScratchMachineKey() = 0;
  // True when the machine is a 64-bit Windows running this 32-bit program.
  virtual bool Is64BitWindows() = 0;
  // A text no other test run uses at the same time (for names of mutexes, windows, messages).
  virtual std::u16string UniqueName() = 0;
  // Starts a helper program; nullptr when it cannot be started.
  virtual std::unique_ptr<TestHelper> StartHelper(const HelperProgram& program, std::u16string_view argument) = 0;
};

// Made by the target's own implementation (sim on the host, win32 for Windows).
std::unique_ptr<TestMachine> MakeTestMachine();

}  // namespace tonvex::test
