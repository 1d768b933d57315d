#include "gui/win32/tests/WindowHarness.h"

#include "gui/win32/WideText.h"

namespace tonvex::gui::win32::test {

namespace {
// Long enough for any display to catch up; a passing test never waits this long.
constexpr DWORD kPumpCeilingMs = 20000;
constexpr DWORD kPumpSliceMs = 20;
}  // namespace

std::u16string AssetFolder() {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  path.resize(path.find_last_of(L'\\') + 1);
  return FromWide(path) + u"assets\\";
}

bool PumpUntil(TApplication& app, const std::function<bool()>& done) {
  const DWORD start = GetTickCount();
  for (;;) {
    app.ProcessMessages();
    if (done()) return true;
    if (GetTickCount() - start > kPumpCeilingMs) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kPumpSliceMs, QS_ALLINPUT);
  }
}

void ClickAt(int x, int y, bool right) {
  SetCursorPos(x, y);
  INPUT input[2]{};
  input[0].type = input[1].type = INPUT_MOUSE;
  input[0].mi.dwFlags = right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
  input[1].mi.dwFlags = right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
  SendInput(2, input, sizeof(INPUT));
}

HWND FindVisibleWindow(const wchar_t* windowClass) {
  for (HWND window = FindWindowExW(nullptr, nullptr, windowClass, nullptr); window != nullptr;
       window = FindWindowExW(nullptr, window, windowClass, nullptr)) {
    if (IsWindowVisible(window)) return window;
  }
  return nullptr;
}

}  // namespace tonvex::gui::win32::test
