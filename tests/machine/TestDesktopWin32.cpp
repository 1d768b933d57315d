/*
 * Implements the test desktop's windows, message loop and helper processes on the Windows API. A
 * window keeps a pointer to its object in its user data, so the shared window procedure can find
 * the object and record program messages there; the test reads them back once PumpUntil has
 * dispatched them. StartHelper hands out a process wrapper, and PumpUntil waits on that wrapper's
 * handle together with the message queue. Windows delivers a window's messages on the thread that
 * created it, so that thread must be the one that pumps.
 */
#include "tests/machine/TestDesktopWin32.h"

#include <string>

#include "platform/win32/WideText.h"
#include "platform/win32/WindowsApi.h"

namespace tonvex::test {
namespace {

using win32::ToWide;

// The longest a test waits for the other program without any message or its end.
constexpr DWORD kPatienceMs = 30000;

class Win32TestWindow final : public TestWindow {
 public:
  Win32TestWindow(std::u16string_view className, std::u16string_view caption) {
    const std::wstring windowClass = ToWide(className);
    WNDCLASSEXW description{};
    description.cbSize = sizeof(description);
    description.lpfnWndProc = &Win32TestWindow::Procedure;
    description.hInstance = GetModuleHandleW(nullptr);
    description.lpszClassName = windowClass.c_str();
    RegisterClassExW(&description);  // fails harmlessly when the class is registered already
    const std::wstring text = ToWide(caption);
    handle_ = CreateWindowExW(0, windowClass.c_str(), text.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
    // Messages sent during CreateWindowExW come before this pointer is set, so Procedure finds
    // null and gives them to DefWindowProcW.
    if (handle_ != nullptr) SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~Win32TestWindow() override {
    if (handle_ == nullptr) return;
    // Cleared first, so what DestroyWindow sends goes to DefWindowProcW and not to an object being
    // destroyed.
    SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    DestroyWindow(handle_);
  }
  WindowHandle Handle() const override { return reinterpret_cast<WindowHandle>(handle_); }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (auto* self = reinterpret_cast<Win32TestWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
      self->Record(msg, wParam, lParam);
      if (msg >= kFirstRecorded) return 0;
    }
    return DefWindowProcW(window, msg, wParam, lParam);
  }

  HWND handle_ = nullptr;
};

class Win32TestHelper final : public TestHelper {
 public:
  explicit Win32TestHelper(const PROCESS_INFORMATION& started) : process_(started.hProcess) {
    CloseHandle(started.hThread);
  }
  ~Win32TestHelper() override {
    if (!Ended()) TerminateProcess(process_, 255);
    // TerminateProcess only starts the end, so the process gets up to 30 seconds to be gone before
    // its handle is closed.
    WaitForSingleObject(process_, kPatienceMs);
    CloseHandle(process_);
  }
  bool Ended() override { return WaitForSingleObject(process_, 0) == WAIT_OBJECT_0; }
  std::optional<uint32_t> ExitCode() override {
    DWORD code = 0;
    // GetExitCodeProcess also succeeds for a running process and then gives 259, so Ended is asked
    // first.
    if (!Ended() || !GetExitCodeProcess(process_, &code)) return std::nullopt;
    return code;
  }
  HANDLE Process() const { return process_; }

 private:
  HANDLE process_;
};

}  // namespace

std::unique_ptr<TestWindow> Win32TestDesktop::CreateTestWindow(std::u16string_view className, std::u16string_view caption) {
  return std::make_unique<Win32TestWindow>(className, caption);
}

bool Win32TestDesktop::PumpUntil(const std::function<bool()>& done, TestHelper* helper) {
  HANDLE process = helper ? static_cast<Win32TestHelper*>(helper)->Process() : nullptr;
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (done()) return true;
    if (helper != nullptr && helper->Ended()) {
      // Its last messages may have come with its end.
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      return done();
    }
    // The time limit starts again on each pass, so it bounds the silence between wakes, not the
    // whole wait.
    const DWORD woke = MsgWaitForMultipleObjects(process ? 1 : 0, process ? &process : nullptr, FALSE, kPatienceMs,
                                                 QS_ALLINPUT);
    if (woke == WAIT_TIMEOUT || woke == WAIT_FAILED) return done();
  }
}

std::unique_ptr<TestHelper> Win32TestDesktop::StartHelper(std::u16string_view executableName,
                                                           std::u16string_view argument) {
  std::u16string path = platform_.Environment.ProgramPath();
  // For C:\T\a.exe the last backslash is at 4, so the first 5 characters, C:\T\, are kept.
  path = path.substr(0, path.rfind(u'\\') + 1) + std::u16string(executableName);
  // Not const, because CreateProcessW may write into the command line buffer.
  std::wstring commandLine = L"\"" + ToWide(path) + L"\" " + ToWide(argument);
  const std::wstring application = ToWide(path);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &started)) {
    return nullptr;
  }
  return std::make_unique<Win32TestHelper>(started);
}

}  // namespace tonvex::test
