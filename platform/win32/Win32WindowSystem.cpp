/*
 * Finds, activates and messages windows, and opens or creates named mutexes, by passing each
 * request to its Windows function. Text is converted to a terminated wide string that lives until
 * the call returns, and window handles are cast at the border.
 */
#include "platform/win32/Win32WindowSystem.h"

#include <string>

#include "platform/win32/Handles.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WindowsApi.h"

namespace tonvex::win32 {
namespace {

class Win32NamedMutex final : public NamedMutex {
 public:
  explicit Win32NamedMutex(HANDLE handle) : handle_(handle) {}

 private:
  KernelHandle handle_;
};

// A failed open or create gives a null handle, which becomes an empty pointer and not an object
// around nothing.
std::unique_ptr<NamedMutex> Own(HANDLE handle) {
  if (handle == nullptr) return nullptr;
  return std::make_unique<Win32NamedMutex>(handle);
}

HWND AsWindow(WindowHandle window) { return reinterpret_cast<HWND>(window); }

}  // namespace

std::unique_ptr<NamedMutex> Win32WindowSystem::OpenMutex(std::u16string_view name) {
  return Own(OpenMutexW(SYNCHRONIZE, FALSE, ToWide(name).c_str()));
}

std::unique_ptr<NamedMutex> Win32WindowSystem::CreateMutex(std::u16string_view name) {
  // The caller does not own the mutex at first, and an existing mutex of that name is opened as
  // well, so a result does not prove it is new.
  return Own(CreateMutexW(nullptr, FALSE, ToWide(name).c_str()));
}

uint32_t Win32WindowSystem::RegisterWindowMessage(std::u16string_view name) {
  return RegisterWindowMessageW(ToWide(name).c_str());
}

WindowHandle Win32WindowSystem::FindWindow(std::u16string_view className, std::u16string_view caption) {
  return reinterpret_cast<WindowHandle>(FindWindowW(ToWide(className).c_str(), ToWide(caption).c_str()));
}

bool Win32WindowSystem::IsMinimized(WindowHandle window) { return IsIconic(AsWindow(window)) != FALSE; }

bool Win32WindowSystem::ShowWindow(WindowHandle window, ShowCommand command) {
  // The result tells whether the window was visible before, not whether the call worked. The
  // leading :: keeps the call from finding this method.
  return ::ShowWindow(AsWindow(window), static_cast<int>(command)) != FALSE;
}

bool Win32WindowSystem::BringToTop(WindowHandle window) { return BringWindowToTop(AsWindow(window)) != FALSE; }

bool Win32WindowSystem::SetForegroundWindow(WindowHandle window) {
  return ::SetForegroundWindow(AsWindow(window)) != FALSE;
}

intptr_t Win32WindowSystem::SendMessage(WindowHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  return SendMessageW(AsWindow(window), msg, wParam, lParam);
}

bool Win32WindowSystem::PostMessage(WindowHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  return PostMessageW(AsWindow(window), msg, wParam, lParam) != FALSE;
}

bool Win32WindowSystem::BroadcastMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam, uint32_t flags,
                                         uint32_t timeoutMs) {
  DWORD_PTR result = 0;
  // The timeout applies to each window in turn, so three hung windows at 1000 ms can take 3000 ms.
  // The reply is dropped.
  return SendMessageTimeoutW(HWND_BROADCAST, msg, wParam, lParam, flags, timeoutMs, &result) != 0;
}

}  // namespace tonvex::win32
