/*
 * Declares the Windows implementation of the window-system interface. The class has no fields, so
 * calls share no state through it; what must last, a mutex handle, goes to the caller as an owned
 * object.
 */
#pragma once
// The window-system port over user32 and kernel32: mutexes, registered
// messages, window search and activation, messages and the broadcast.

#include "platform/WindowSystem.h"

namespace tonvex::win32 {

class Win32WindowSystem final : public WindowSystem {
 public:
  std::unique_ptr<NamedMutex> OpenMutex(std::u16string_view name) override;
  std::unique_ptr<NamedMutex> CreateMutex(std::u16string_view name) override;
  uint32_t RegisterWindowMessage(std::u16string_view name) override;
  WindowHandle FindWindow(std::u16string_view className, std::u16string_view caption) override;
  bool IsMinimized(WindowHandle window) override;
  bool ShowWindow(WindowHandle window, ShowCommand command) override;
  bool BringToTop(WindowHandle window) override;
  bool SetForegroundWindow(WindowHandle window) override;
  // Waits until the receiving window has handled the message, whereas PostMessage only queues it
  // and returns.
  intptr_t SendMessage(WindowHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) override;
  bool PostMessage(WindowHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) override;
  bool BroadcastMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam, uint32_t flags,
                        uint32_t timeoutMs) override;
};

}  // namespace tonvex::win32
