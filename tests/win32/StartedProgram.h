#pragma once
// What the Windows tests that start the real programs share: the folder of
// the test program, the top-level windows of a process, and a started
// program that is ended by force when a test leaves it running. Every wait
// is on a process handle or the program's idle state; the ceiling only stops
// a broken run from hanging.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/WindowsApi.h"

namespace tonvex::wintest {

inline constexpr DWORD kPatienceMs = 30000;

// The folder of this test program, with its trailing backslash.
inline std::wstring ExeFolder() {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
  return path.substr(0, path.rfind(L'\\') + 1);
}

inline std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

struct WindowSearch {
  DWORD Process;
  std::vector<HWND> Found;
};

inline BOOL CALLBACK CollectWindowOf(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<WindowSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search.Process) search.Found.push_back(window);
  return TRUE;
}

// The top-level windows of a process.
inline std::vector<HWND> WindowsOf(DWORD process) {
  WindowSearch search{process, {}};
  EnumWindows(&CollectWindowOf, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

// The process's first top-level window of a class, or none.
inline HWND WindowOf(DWORD process, const wchar_t* windowClass) {
  for (HWND window : WindowsOf(process)) {
    if (ClassOf(window) == windowClass) return window;
  }
  return nullptr;
}

// A started program; ended by force if the test leaves it running.
class Started {
 public:
  explicit Started(const std::wstring& program, const std::wstring& arguments = L"") {
    std::wstring commandLine = L"\"" + program + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &info_)) {
      CloseHandle(info_.hThread);
    }
  }
  ~Started() {
    if (info_.hProcess == nullptr) return;
    if (!Ended()) TerminateProcess(info_.hProcess, 255);
    WaitForSingleObject(info_.hProcess, kPatienceMs);
    CloseHandle(info_.hProcess);
  }
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;

  bool Launched() const { return info_.hProcess != nullptr; }
  bool Running() const { return Launched() && !Ended(); }
  bool Ended() const { return WaitForSingleObject(info_.hProcess, 0) == WAIT_OBJECT_0; }
  // Until its loop waits for input: its window is made and shown by then.
  bool WaitUntilIdle() const { return WaitForInputIdle(info_.hProcess, kPatienceMs) == 0; }
  // The exit code, or -1 when it did not end in time.
  int64_t WaitForExit() const {
    if (WaitForSingleObject(info_.hProcess, kPatienceMs) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(info_.hProcess, &code);
    return code;
  }
  DWORD Id() const { return info_.dwProcessId; }

 private:
  PROCESS_INFORMATION info_{};
};

}  // namespace tonvex::wintest
