/*
 * Lets tests wait for window events and answer modal windows. PumpUntil alternates between the
 * application's messages and the caller's condition, while a TimerProbe works inside loops that
 * PumpUntil does not control. The probe's constructor enters its timer id in a shared map, Tick
 * finds the object through it, and the destructor takes it out.
 */
#include "gui/win32/tests/WindowHarness.h"

#include <map>

#include "gui/win32/Win32Layer.h"

namespace tonvex::gui::win32::test {

namespace {
// Long enough for any display to catch up; a passing test never waits this long.
constexpr DWORD kPumpCeilingMs = 20000;
constexpr DWORD kPumpSliceMs = 20;
}  // namespace

std::u16string AssetFolder() {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  // Keeps everything up to the last backslash: C:\\t\\a.exe becomes C:\\t\\.
  path.resize(path.find_last_of(L'\\') + 1);
  return FromWide(path) + u"assets\\";
}

bool PumpUntil(TApplication& app, const std::function<bool()>& done) {
  const DWORD start = GetTickCount();
  for (;;) {
    app.ProcessMessages();
    if (done()) return true;
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives
    // 32.
    if (GetTickCount() - start > kPumpCeilingMs) return false;
    // Wakes on new input or after the slice, so conditions that no message announces are tested
    // again too.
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

HWND FindVisibleWindow(const wchar_t* windowClass, bool ownProcessOnly) {
  for (HWND window = FindWindowExW(nullptr, nullptr, windowClass, nullptr); window != nullptr;
       window = FindWindowExW(nullptr, window, windowClass, nullptr)) {
    if (!IsWindowVisible(window)) continue;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (!ownProcessOnly || process == GetCurrentProcessId()) return window;
  }
  return nullptr;
}

std::wstring WindowText(HWND window) {
  // The extra character is room for the terminator; the resize then cuts the text to the length
  // copied.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

namespace {
// The probe a timer id belongs to (timers of this thread only).
std::map<UINT_PTR, TimerProbe*>& Probes() {
  static std::map<UINT_PTR, TimerProbe*> probes;
  return probes;
}
constexpr UINT kProbeIntervalMs = 50;
}  // namespace

TimerProbe::TimerProbe(std::function<bool()> probe) : probe_(std::move(probe)) {
  // Without a window SetTimer ignores the id passed in and returns a new one, which becomes the
  // map key.
  id_ = SetTimer(nullptr, 0, kProbeIntervalMs, &TimerProbe::Tick);
  Probes()[id_] = this;
}

TimerProbe::~TimerProbe() {
  // A finished probe has already stopped its timer in Tick.
  if (!done_) KillTimer(nullptr, id_);
  Probes().erase(id_);
}

void CALLBACK TimerProbe::Tick(HWND, UINT, UINT_PTR id, DWORD) {
  auto it = Probes().find(id);
  if (it == Probes().end()) return;
  TimerProbe& self = *it->second;
  if (self.done_ || !self.probe_()) return;
  self.done_ = true;
  KillTimer(nullptr, id);
}

}  // namespace tonvex::gui::win32::test
