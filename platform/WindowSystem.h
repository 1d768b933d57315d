#pragma once
// Window-system port: what the programs ask of the desktop beyond their own
// windows: named mutexes, registered messages, finding another program's
// top-level window and bringing it forward, messages to any window and the
// broadcast to all top-level windows.
//
// The program's own windows are made by the window library's backend; this
// port reaches windows by handle, whoever made them. Its own process's
// command line, full path and Sleep are the Environment port's. Worker
// threads start here too, so that the simulated machine knows every thread
// of a program and can wait until all of them are idle.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/Devices.h"
#include "platform/ShowCommand.h"

namespace tonvex {

// A named mutex held open; the destructor is CloseHandle.
class NamedMutex {
 public:
  virtual ~NamedMutex() = default;
};

// A worker thread of the program; the destructor waits until it has ended.
class WorkerThread {
 public:
  virtual ~WorkerThread() = default;
};

// SendMessageTimeoutW's flags the programs use.
namespace SendTimeoutFlags {
inline constexpr uint32_t Normal = 0x0000;  // SMTO_NORMAL
}  // namespace SendTimeoutFlags

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // OpenMutexW with SYNCHRONIZE access; nullptr when no mutex of that name exists
  // (or it cannot be opened).
  virtual std::unique_ptr<NamedMutex> OpenMutex(std::u16string_view name) = 0;
  // CreateMutexW, not owned, default security. An existing mutex of that name is
  // opened instead, as Windows does; nullptr on failure.
  virtual std::unique_ptr<NamedMutex> CreateMutex(std::u16string_view name) = 0;

  // RegisterWindowMessageW: the same number for the same name (case-insensitive)
  // in every process of the desktop, from 0xC000 on; 0 on failure.
  virtual uint32_t RegisterWindowMessage(std::u16string_view name) = 0;

  // FindWindowW: a top-level window of the class whose caption is `caption`
  // (exactly, case-insensitive as Windows compares); 0 when there is none.
  virtual WindowHandle FindWindow(std::u16string_view className, std::u16string_view caption) = 0;
  // IsIconic.
  virtual bool IsMinimized(WindowHandle window) = 0;
  // ShowWindow with a show command; the window's previous visibility.
  virtual bool ShowWindow(WindowHandle window, ShowCommand command) = 0;
  // BringWindowToTop.
  virtual bool BringToTop(WindowHandle window) = 0;
  // SetForegroundWindow.
  virtual bool SetForegroundWindow(WindowHandle window) = 0;

  // SendMessageW: waits for the window's thread to handle it.
  virtual intptr_t SendMessage(WindowHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) = 0;
  // PostMessageW.
  virtual bool PostMessage(WindowHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) = 0;
  // SendMessageTimeoutW to HWND_BROADCAST: every top-level window gets the
  // message, waiting at most `timeoutMs` for each; false when the call failed.
  virtual bool BroadcastMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam, uint32_t flags,
                                uint32_t timeoutMs) = 0;

  // Runs `body` on a new thread of this program. A plain thread of the
  // process here; the simulated machine runs it as a thread of the simulated process.
  virtual std::unique_ptr<WorkerThread> StartThread(std::function<void()> body);
};

}  // namespace tonvex
